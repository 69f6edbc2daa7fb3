/*
 * Checks what a program start makes of settings.json. Most tests put a file on disk (or none), let
 * CInit::readAllInitData run against the fake platform, and then compare two results: the typed
 * members of CInit and the text written back. The list tests call takeSettingsDocument and
 * updateSettingsDocument directly, without a file. The later tests cover damaged files, failing
 * writes and copies of CInit, where the rule is that the user's content is either kept aside or
 * left as it was.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/ResourceIds.h"
#include "core/config/ConfigKeys.h"
#include "core/config/Init.h"
#include "core/config/JsonText.h"
#include "core/config/KeyEventJson.h"
#include "core/config/ConfigFolder.h"
#include "core/io/FileIO.h"

namespace v3 {

using nlohmann::json;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder.pointAt(platform);
        // The tests on damaged files compare whole messages, so these templates decide the
        // expected text: the first takes the old and the new path, the second only the path.
        platform.systemFake.strings[IDS_CONFIG_FILE_MOVED_ASIDE] = u"%s kept as %s";
        platform.systemFake.strings[IDS_CONFIG_FILE_LEFT_ALONE] = u"%s left alone";
    }

    std::filesystem::path settingsFile() const { return folder.user() / "settings.json"; }
    // Starts with this settings file (nothing: no file) and returns what was written back.
    std::string startWith(const std::optional<std::string>& content) {
        // An empty optional leaves the disk as it is, while an optional holding an empty string
        // still writes a file. The two are different cases: no file means a first start, an empty
        // file is damaged.
        if (content) test::ConfigFolder::write(settingsFile(), *content);
        init.readAllInitData(platform);
        // The placeholder turns a missing file into a readable comparison failure instead of a
        // dereferenced empty optional.
        return test::ConfigFolder::read(settingsFile()).value_or("<missing>");
    }
    // Takes members without the outer braces. The parse throws, and so fails the test, if what was
    // written back is not JSON.
    json startWithMembers(const std::string& members) { return json::parse(startWith("{" + members + "}")); }

    test::ConfigFolder folder;
    test::FakePlatform platform;
    CInit init;
};

TEST_F(SettingsFile, FirstStartWritesEveryDefaultInTheFixedLayout) {
    EXPECT_EQ(startWith(std::nullopt), test::goldenFile("first-start-settings.json"));
    EXPECT_EQ(init.settingsPath, test::ConfigFolder::windowsPath(settingsFile()));
}

// The same set is carried from the settings table into the state table, so a key that stands in
// both fails as well as one listed twice in a single table.
TEST_F(SettingsFile, TheTableHoldsEachKeyOnce) {
    std::set<std::string_view> keys;
    for (const ConfigKey& key : settingsKeys()) EXPECT_TRUE(keys.insert(key.key).second) << key.key;
    // Has to be checked before the state keys join the set. Adding or removing a setting means
    // changing this number.
    EXPECT_EQ(keys.size(), 50u);
    for (const ConfigKey& key : stateKeys()) EXPECT_TRUE(keys.insert(key.key).second) << key.key;
}

TEST_F(SettingsFile, AnEmptyObjectIsCompletedWithTheDefaults) {
    EXPECT_EQ(startWith("{}"), test::goldenFile("first-start-settings.json"));
}

// Numbers are cut toward zero (88.9 gives 88, -3.7 gives -3), wrapped for unsigned members (-1
// gives 4294967295) and held at the int limit (1e12 gives 2147483647). A value of another type is
// not converted: debug stays false for 1, and opacity is 100 for the string "50".
TEST_F(SettingsFile, ValuesAreReadByTheirTypeAndWrittenBackCleaned) {
    const json written = startWithMembers(R"(
        "hotkey.popup.keyCode": 88.9, "hotkey.popup.keyModifier": -1, "clipboard.retryTimes": -3.7,
        "debug": 1, "notifyIcon.showClipboard": false, "stockmode.sound.copy": "\u304a\u3068.wav",
        "treeview.style.textColor": "#abc", "treeview.style.borderColor": "red",
        "treeview.style.backgroundColor": 12, "treeview.opacity": "50", "windowCheckInterval": 1e12)");
    EXPECT_EQ(init.hotkeyPopupKeyCode, 88u);
    EXPECT_EQ(init.hotkeyPopupKeyModifier, 0xFFFFFFFFu);
    EXPECT_EQ(init.clipboardRetryTimes, -3);
    EXPECT_FALSE(init.debug);
    EXPECT_FALSE(init.notifyIconShowClipboard);
    EXPECT_EQ(init.stockmodeSoundCopy, u"\u304A\u3068.wav");
    // A short colour doubles each digit, so "#abc" becomes AABBCC. A string that is no colour
    // reads as 0, whereas a number in a colour's place is ignored and does not become colour 12.
    EXPECT_EQ(init.treeviewStyleTextColor, 0xAABBCCu);
    EXPECT_EQ(init.treeviewStyleBorderColor, 0u);
    EXPECT_EQ(init.treeviewStyleBackgroundColor, 0xFFFFEEu);
    EXPECT_EQ(init.treeviewOpacity, 100);
    EXPECT_EQ(init.windowCheckInterval, 2147483647);

    // The dump tells 88 from 88.0, which a comparison of JSON numbers would treat as equal.
    EXPECT_EQ(written["hotkey.popup.keyCode"].dump(), "88");
    EXPECT_TRUE(written["hotkey.popup.keyCode"].is_number_unsigned());
    EXPECT_EQ(written["hotkey.popup.keyModifier"], 4294967295u);
    EXPECT_EQ(written["clipboard.retryTimes"], -3);
    EXPECT_EQ(written["debug"], false);
    EXPECT_EQ(written["stockmode.sound.copy"], "\xE3\x81\x8A\xE3\x81\xA8.wav");
    EXPECT_EQ(written["treeview.style.textColor"], "#aabbcc");
    EXPECT_EQ(written["treeview.style.borderColor"], "#000000");
    EXPECT_EQ(written["treeview.style.backgroundColor"], "#ffffee");
    EXPECT_EQ(written["treeview.opacity"], 100);
}

// The settings that pick one way are enum classes inside and the same numbers in the file,
// a number no enumerator names included; another type reads as the default.
TEST_F(SettingsFile, ChoicesKeepTheirNumbers) {
    // The tooltip choice is given as the string "2", so it falls back to Everything and is written
    // as 0, not as 2.
    const json written = startWithMembers(R"(
        "hotkey.popup": 3, "hotkey.stockmode": 9, "treeview.popupPosition": 6, "treeview.tooltip": "2",
        "notifyIcon.clickedBehavior": 1, "stockmode.behavior": 0)");
    EXPECT_EQ(init.hotkeyPopup, HotkeyKind::AltTwice);
    EXPECT_EQ(choiceNumber(init.hotkeyStockmode), 9);
    EXPECT_EQ(init.treeviewPopupPosition, PopupPosition::DesktopLowerRight);
    EXPECT_EQ(init.treeviewTooltip, TooltipShows::Everything);
    EXPECT_EQ(init.notifyIconClickedBehavior, IconClick::SwitchesStockMode);
    EXPECT_EQ(init.stockmodeBehavior, StockOrder::None);
    // Only the first entry names std::pair: the element type is deduced from it, and the bare
    // braces after it are converted to that type.
    for (const auto& [key, number] : {std::pair{"hotkey.popup", 3},
                                      {"hotkey.stockmode", 9},
                                      {"treeview.popupPosition", 6},
                                      {"treeview.tooltip", 0},
                                      {"notifyIcon.clickedBehavior", 1},
                                      {"stockmode.behavior", 0}})
        EXPECT_EQ(written[key], number) << key;
}

TEST_F(SettingsFile, UnknownMembersSurviveInTheirSortedPlace) {
    const std::string written = startWith(R"({"foo": "bar", "a": {"nested": [1, 2.5, {"x": null}]}, "zzz": []})");
    const std::string golden = test::goldenFile("first-start-settings.json");
    // Unknown members are sorted in among the known ones, so "foo" lands directly before
    // "hotkey.popup". The search text also fixes the tab indent and the CRLF line ends.
    EXPECT_NE(written.find("\t\"foo\": \"bar\",\r\n\t\"hotkey.popup\": 0,"), std::string::npos);
    EXPECT_TRUE(written.ends_with("\t\"zzz\": []\r\n}\r\n"));
    // Position 0 means the file opens with "a", and that nested values are laid out one per line
    // with one more tab for each level.
    EXPECT_EQ(written.find("{\r\n\t\"a\": {\r\n\t\t\"nested\": [\r\n\t\t\t1,\r\n\t\t\t2.5,\r\n"), 0u);
    // A second start reads its own file and writes the same bytes.
    CInit again;
    again.readAllInitData(platform);
    EXPECT_EQ(test::ConfigFolder::read(settingsFile()), written);
}

TEST_F(SettingsFile, StealthProgramsKeepOnlyStrings) {
    json written = startWithMembers(R"("stealthPrograms": ["keepass.exe", 5, "C:/Tools/pw.exe"])");
    // The number 5 is dropped without taking its neighbours along, and the order of the strings
    // stays.
    EXPECT_EQ(init.stealthPrograms, (std::vector<Text>{u"keepass.exe", u"C:/Tools/pw.exe"}));
    EXPECT_EQ(written["stealthPrograms"], json::parse(R"(["keepass.exe", "C:/Tools/pw.exe"])"));
}

TEST_F(SettingsFile, StealthProgramsOfAnotherTypeBecomeAnArray) {
    for (const char* value : {R"("keepass.exe")", "5", "true", R"({"a": "b"})", "[]"}) {
        SCOPED_TRACE(value);
        CInit fresh;
        // Feeds the document in directly, so each value is tried on a new CInit without touching
        // the disk.
        fresh.takeSettingsDocument(json::parse(std::string(R"({"stealthPrograms": )") + value + "}"));
        EXPECT_TRUE(fresh.stealthPrograms.empty());
        fresh.updateSettingsDocument();
        EXPECT_EQ(fresh.settingsJson["stealthPrograms"], json::array());
        // Shows that the list is rebuilt from the member on each update and not kept as the array
        // written before.
        fresh.stealthPrograms = {u"a.exe"};
        fresh.updateSettingsDocument();
        EXPECT_EQ(fresh.settingsJson["stealthPrograms"], json::array({"a.exe"}));
    }
    CInit missing;
    missing.updateSettingsDocument();
    // Without a document that held the key, an empty list is not written as an array. Indexing a
    // non-const JSON object creates an absent member as null, so this holds for an absent key and
    // for a stored null alike.
    EXPECT_TRUE(missing.settingsJson["stealthPrograms"].is_null());
}

// Records are parsed into members and written out from them, so whatever the members cannot hold
// is lost: the entry 7, "extra" and "unknown". The code 67.5 is cut to 67, which is the default,
// so the default entry is written exactly like a new KeyEventEntry.
TEST_F(SettingsFile, KeyEventsAreRebuiltFromTheMembers) {
    const json written = startWithMembers(R"(
        "keyEvent.byWindow": [{"caption": "Notepad", "captionMatchCondition": 1, "extra": 1,
                               "keyEvent": {"paste.keyCode": 45, "paste.keyModifier": 4}}, 7],
        "keyEvent.default": {"copy.keyCode": 67.5, "unknown": true},
        "keyEvent.default.copyLimit": 2)");
    ASSERT_EQ(init.keyEventByWindow.size(), 1u);
    EXPECT_EQ(init.findKeyEvent(u"Untitled - Notepad", 0).pasteKeyCode, 45u);
    // The record gives no copy limit of its own and reads as -1, separate from the default limit
    // of 2.
    EXPECT_EQ(init.findWindowKeyEventEntry(u"Untitled - Notepad").copyLimit, -1);
    EXPECT_EQ(init.copyLimitDefault, 2);
    EXPECT_EQ(written["keyEvent.byWindow"].size(), 1u);
    EXPECT_FALSE(written["keyEvent.byWindow"][0].contains("extra"));
    EXPECT_EQ(written["keyEvent.default"], keyEventEntryToJson(KeyEventEntry{}));
    EXPECT_EQ(written["keyEvent.default.copyLimit"], 2);
}

TEST_F(SettingsFile, ByWindowThatIsNotAnArrayIsWrittenAsNull) {
    // Null is a list the user emptied: only a file without the key gets the first start's records.
    for (const char* value : {R"({"caption": "x"})", "null"}) {
        // Both rounds start the same init again, so the second also shows that a repeated start
        // brings no records back.
        const json written = startWithMembers(std::string(R"("keyEvent.byWindow": )") + value);
        EXPECT_TRUE(init.keyEventByWindow.empty()) << value;
        EXPECT_TRUE(written["keyEvent.byWindow"].is_null()) << value;
    }
}

TEST_F(SettingsFile, ADamagedFileIsMovedAsideBeforeTheDefaultsAreWritten) {
    // The name of the moved file comes from this time: 2026, 3, 4 and 5, 6, 7 give
    // 20260304-050607. The 3 after the day does not appear in it.
    platform.clockFake.local = LocalTime{2026, 3, 4, 3, 5, 6, 7, 0};
    // Besides broken JSON, valid JSON that is not an object counts as damaged, and so do an empty
    // file and a trailing comment.
    for (const std::string& damaged : {std::string("{\"debug\": true,"), std::string("[1, 2]"), std::string("42"),
                                       std::string("null"), std::string(""), std::string("{\"a\": 1} // c")}) {
        SCOPED_TRACE(damaged);
        // Clears the file kept aside in the round before. The clock stands still, so the next one
        // would otherwise find its name taken.
        std::filesystem::remove_all(folder.user());
        CInit fresh;
        test::ConfigFolder::write(settingsFile(), damaged);
        fresh.readAllInitData(platform);
        EXPECT_EQ(test::ConfigFolder::read(settingsFile()), test::goldenFile("first-start-settings.json"));
        EXPECT_EQ(test::ConfigFolder::read(folder.user() / "settings.json.broken-20260304-050607"), damaged);
    }
    // The user is told each time where the content went.
    ASSERT_EQ(platform.dialogsFake.messages.size(), 6u);
    const auto& told = platform.dialogsFake.messages.back();
    EXPECT_EQ(told.text, test::ConfigFolder::windowsPath(settingsFile()) + u" kept as " +
                             test::ConfigFolder::windowsPath(folder.user() / "settings.json.broken-20260304-050607"));
    EXPECT_EQ(told.icon, MessageIcon::Warning);
    // A second damaged file in the same second does not replace the first one kept aside.
    test::ConfigFolder::write(settingsFile(), "{{");
    CInit again;
    again.readAllInitData(platform);
    EXPECT_EQ(test::ConfigFolder::read(folder.user() / "settings.json.broken-20260304-050607"), "{\"a\": 1} // c");
    EXPECT_EQ(test::ConfigFolder::read(folder.user() / "settings.json.broken-20260304-050607-2"), "{{");
}

TEST_F(SettingsFile, ADamagedFileThatCannotBeMovedIsNotOverwritten) {
    // A program folder so deep that the marker and the temporary files just fit and the
    // moved-aside name does not: the move fails whatever the rights of the user running
    // the tests.
    const std::size_t pathLimit = 4095;
    std::filesystem::path deep = folder.root;
    // The temporary suffix has 28 characters, which leaves 4067 for the folder. The moved-aside
    // suffix, such as "/settings.json.broken-20260304-050607", has 37 and would bring the path to
    // 4104, past the limit of 4095.
    const std::size_t wanted = pathLimit - std::string("/settings.json.~12345678.tmp").size();
    while (deep.string().size() + 201 < wanted) deep /= std::string(200, 'd');
    // Fills the rest exactly, with one character set aside for the separator. The loop stops once
    // at most 201 characters are left, so this name has 200 at most and stays below the usual
    // limit for a single name.
    deep /= std::string(wanted - deep.string().size() - 1, 'e');
    std::filesystem::create_directories(deep);
    test::ConfigFolder::write(deep / "FORCE_INTO_PORTABLE_MODE", "");
    test::ConfigFolder::write(deep / "settings.json", "{\"debug\": tru");
    platform.systemFake.programPath = test::ConfigFolder::windowsPath(deep / "vrilo3.exe");

    init.readAllInitData(platform);
    EXPECT_TRUE(init.portableMode);
    EXPECT_EQ(test::ConfigFolder::read(deep / "settings.json"), "{\"debug\": tru");
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    // The path as the user reads it, without the "\.\" of the portable folder.
    EXPECT_EQ(platform.dialogsFake.messages[0].text, displayPath(init.settingsPath) + u" left alone");
    // userPath ends in "\.", so the marker sequence begins two characters before its end.
    EXPECT_EQ(init.settingsPath.find(u"\\.\\"), init.userPath.size() - 2);
    // After the failed move CInit refuses to write the settings for the rest of the session, or
    // the defaults would replace the user's damaged but perhaps repairable file. The state file is
    // not held back by this.
    EXPECT_FALSE(init.writeAllInitData());
    EXPECT_EQ(test::ConfigFolder::read(deep / "settings.json"), "{\"debug\": tru");
    EXPECT_TRUE(init.writeStateData());
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFileAndReportsIt) {
    startWith(R"({"debug": false})");
    // Lets the new content be written but makes the last step fail, the one that puts it in the
    // old file's place.
    platform.systemFake.failReplace = true;
    init.debug = true;
    EXPECT_FALSE(init.writeAllInitData());
    EXPECT_EQ(json::parse(*test::ConfigFolder::read(settingsFile()))["debug"], false);
    // Only the settings file: the start writes no state file, and no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.user()), {}), 1);
}

TEST_F(SettingsFile, ACopyRestoresEveryMemberAndTheDocument) {
    startWith(R"({"foo": 1, "stealthPrograms": ["a.exe"]})");
    const CInit saved = init;
    init.treeviewOpacity = 40;
    init.stealthPrograms.clear();
    init.keyEventByWindow.push_back(WindowKeyEventEntry{});
    // Changes the JSON document itself and not only a member: the copy must own its document, or
    // this 2 would show up in it too.
    init.settingsJson["foo"] = 2;
    init = saved;
    EXPECT_EQ(init.treeviewOpacity, 100);
    EXPECT_EQ(init.stealthPrograms, std::vector<Text>{u"a.exe"});
    EXPECT_EQ(init.keyEventByWindow, shippedWindowKeyEvents());  // the file has no records of its own
    EXPECT_EQ(init.settingsJson["foo"], 1);
    EXPECT_TRUE(init.writeAllInitData());  // the restored copy still writes
}

}  // namespace v3
