/*
 * Follows a whole start through CInit::readAllInitData: which folders and paths it settles on,
 * when it offers to reset the configuration, and which snippet lists it loads. The fixtures build
 * on each other: Start connects a scratch folder to the fake platform, ResetOffer adds existing
 * files and a held Shift key, and SnippetLists adds shipped lists. Files, strings and pressed keys
 * have to be in place before readAllInitData is called, since everything checked comes from that
 * one call. The last test needs no start and reads the lists that ship with the program.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "core/config/Init.h"
#include "core/config/ConfigFolder.h"

namespace v3 {

using test::ConfigFolder;

class Start : public ::testing::Test {
protected:
    void SetUp() override { folder.pointAt(platform); }

    // Counts the direct entries of a folder, subfolders included. The iterator throws if the
    // folder does not exist, so a count of 0 means an existing, empty folder.
    std::size_t filesIn(const std::filesystem::path& dir) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }

    ConfigFolder folder;
    test::FakePlatform platform;
    CInit init;
};

TEST_F(Start, PathsUnderTheRoamingFolder) {
    init.readAllInitData(platform);
    const Text program = ConfigFolder::windowsPath(folder.program());
    const Text user = ConfigFolder::windowsPath(folder.user());
    // appPath ends with a backslash while userPath does not, so code that joins file names has to
    // treat the two differently.
    EXPECT_EQ(init.appPath, program + u"\\");
    EXPECT_EQ(init.pluginPath, program + u"\\rw_plugin");
    EXPECT_FALSE(init.portableMode);
    EXPECT_EQ(init.userPath, user);
    EXPECT_EQ(init.statePath, user + u"\\state.json");
    EXPECT_EQ(init.settingsPath, user + u"\\settings.json");
    EXPECT_EQ(init.logPath, user + u"\\debug.log");
    EXPECT_EQ(init.localeCode, u"en");
    EXPECT_TRUE(std::filesystem::is_directory(folder.user()));
    EXPECT_EQ(filesIn(folder.user()), 1u);  // settings.json; the state file waits for a data file
    EXPECT_TRUE(platform.dialogsFake.messages.empty());

    // A second start finds the folder and its file.
    CInit second;
    second.readAllInitData(platform);
    // One entry under the roaming folder means the second start used the folder of the first and
    // made no other beside it.
    EXPECT_EQ(filesIn(folder.roaming()), 1u);
    EXPECT_EQ(ConfigFolder::read(folder.user() / "settings.json"), test::goldenFile("first-start-settings.json"));
}

TEST_F(Start, TheMarkerAsFileOrFolderKeepsTheFilesInTheProgramFolder) {
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "folder" : "file");
        // Each round needs a clean start: remove_all takes the marker away whether it is a file or
        // a folder, and without the old settings.json the next round must write its own. In the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove_all(folder.program() / "FORCE_INTO_PORTABLE_MODE");
        std::filesystem::remove(folder.program() / "settings.json");
        if (asFolder) std::filesystem::create_directory(folder.program() / "FORCE_INTO_PORTABLE_MODE");
        else ConfigFolder::write(folder.program() / "FORCE_INTO_PORTABLE_MODE", "ignored content");
        CInit portable;
        portable.readAllInitData(platform);
        const Text program = ConfigFolder::windowsPath(folder.program());
        EXPECT_TRUE(portable.portableMode);
        // The portable folder is the program folder with "\." added, so paths built on it contain
        // "\.\".
        EXPECT_EQ(portable.userPath, program + u"\\.");
        EXPECT_EQ(portable.settingsPath, program + u"\\.\\settings.json");
        EXPECT_EQ(ConfigFolder::read(folder.program() / "settings.json"),
                  test::goldenFile("first-start-settings.json"));
        EXPECT_EQ(filesIn(folder.roaming()), 0u);  // nothing made under the application data
    }
}

TEST_F(Start, AnUnknownRoamingFolderFallsBackToTheProgramFolder) {
    platform.systemFake.appData.clear();
    init.readAllInitData(platform);
    EXPECT_EQ(init.userPath, ConfigFolder::windowsPath(folder.program()) + u"\\.");
    // The files go to the same place as in portable mode, but the flag stays false: it stands for
    // the marker, not for the folder in use.
    EXPECT_FALSE(init.portableMode);
}

// Prepares a user folder with settings and state that differ from the defaults, so a test can tell
// from the members whether the files were read or deleted first. The snippets and the log are
// there to show what a reset must leave alone.
class ResetOffer : public Start {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called here for the folder and the
        // platform to be connected.
        Start::SetUp();
        ConfigFolder::write(folder.user() / "settings.json", R"({"treeview.opacity": 40})");
        ConfigFolder::write(folder.user() / "state.json", R"({"data.path": "C:\\my.v3d"})");
        ConfigFolder::write(folder.user() / "snippets.json", "[]");
        ConfigFolder::write(folder.user() / "debug.log", "old entries\r\n");
        // The first string is the question and the second the caption of the message box. The
        // question is followed by the paths of both files.
        platform.systemFake.strings[62238] = u"Reset?";
        platform.systemFake.strings[57344] = u"Vrilo3 SE";
        platform.inputFake.keysDown.insert(0x10);  // Shift
    }
};

TEST_F(ResetOffer, NoLeavesBothFiles) {
    // Answers are queued before the start, because the question is asked in the middle of
    // readAllInitData.
    platform.dialogsFake.messageAnswers.push_back(MessageResult::No);
    init.readAllInitData(platform);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    const auto& shown = platform.dialogsFake.messages[0];
    EXPECT_EQ(shown.text, u"Reset?\n\n" + init.statePath + u"\n" + init.settingsPath);
    EXPECT_EQ(shown.caption, u"Vrilo3 SE");
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
    EXPECT_EQ(init.treeviewOpacity, 40);
    EXPECT_EQ(init.dataPath, u"C:\\my.v3d");
}

TEST_F(ResetOffer, YesDeletesExactlyTheTwoFilesBeforeTheyAreRead) {
    platform.dialogsFake.messageAnswers.push_back(MessageResult::Yes);
    init.readAllInitData(platform);
    // The opacity is back from 40 to 100, which is only possible if the file was deleted before it
    // was read.
    EXPECT_EQ(init.treeviewOpacity, 100);
    EXPECT_EQ(init.dataPath, u"");
    // Both files were deleted, but the start writes only the settings anew. The state file stays
    // absent until something asks for it.
    EXPECT_FALSE(ConfigFolder::read(folder.user() / "state.json").has_value());
    EXPECT_EQ(ConfigFolder::read(folder.user() / "settings.json"), test::goldenFile("first-start-settings.json"));
    EXPECT_EQ(ConfigFolder::read(folder.user() / "snippets.json"), "[]");
    EXPECT_EQ(ConfigFolder::read(folder.user() / "debug.log"), "old entries\r\n");
}

TEST_F(ResetOffer, WithoutShiftNothingIsAsked) {
    // Shift is the only difference from the tests above: the same files are there, and they are
    // read without a question.
    platform.inputFake.keysDown.clear();
    init.readAllInitData(platform);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    EXPECT_EQ(init.treeviewOpacity, 40);
}

class SnippetLists : public Start {
protected:
    void shipped(const char* code, const char* file, const std::string& json) {
        ConfigFolder::write(folder.program() / "_locale" / code / file, json);
    }
};

// Entries are read leniently: a mode of 1.9 is cut to 1, a missing mode becomes 255, and a missing
// or wrongly typed text becomes empty. Even the bare 7 yields an entry, with all values at their
// defaults. The Japanese list is present but unused, as the locale is "en".
TEST_F(SnippetLists, ShippedThenTheUsersOwnInFileOrder) {
    shipped("en", "snippets.json", R"([{"caption": "Date", "data": "$DATE", "mode": 1.9}, {"caption": "Plain"}])");
    shipped("en", "options.json", R"([{"caption": "Icon", "data": "icon=", "mode": 2}])");
    shipped("ja", "snippets.json", R"([{"caption": "\u65e5\u4ed8"}])");
    ConfigFolder::write(folder.user() / "snippets.json", R"([{"data": "mine", "caption": 5}, 7])");
    init.readAllInitData(platform);
    EXPECT_EQ(init.snippetList,
              (std::vector<SnippetEntry>{
                  {1, u"Date", u"$DATE"}, {255, u"Plain", u""}, {255, u"", u"mine"}, {255, u"", u""}}));
    EXPECT_EQ(init.optionList, (std::vector<SnippetEntry>{{2, u"Icon", u"icon="}}));
}

TEST_F(SnippetLists, TheLocaleCodeChoosesTheSubfolder) {
    shipped("en", "snippets.json", R"([{"caption": "Date"}])");
    shipped("ja", "snippets.json", R"([{"caption": "\u65e5\u4ed8"}])");
    shipped("ja", "options.json", R"([{"caption": "\u30a2\u30a4\u30b3\u30f3"}])");
    // This string supplies the locale code, which is used as the name of the subfolder under
    // _locale.
    platform.systemFake.strings[129] = u"ja";
    init.readAllInitData(platform);
    ASSERT_EQ(init.snippetList.size(), 1u);
    EXPECT_EQ(init.snippetList[0].caption, u"\u65E5\u4ED8");
    ASSERT_EQ(init.optionList.size(), 1u);
}

TEST_F(SnippetLists, AMissingSubfolderLeavesOnlyTheUsersOwn) {
    shipped("en", "snippets.json", R"([{"caption": "Date"}])");
    ConfigFolder::write(folder.user() / "snippets.json", R"([{"caption": "mine"}])");
    // There is no "fr" folder, and the English list is not taken in its place.
    platform.systemFake.strings[129] = u"fr";
    init.readAllInitData(platform);
    EXPECT_EQ(init.snippetList, (std::vector<SnippetEntry>{{255, u"mine", u""}}));
    EXPECT_TRUE(init.optionList.empty());
}

// One list is cut off and the other is valid JSON but not an array. Neither adds an entry, not
// even the complete first one of the cut-off list, and the user's own file is still read.
TEST_F(SnippetLists, DamagedFilesAddNothing) {
    shipped("en", "snippets.json", R"([{"caption": "Date"},)");
    shipped("en", "options.json", R"({"caption": "not a list"})");
    ConfigFolder::write(folder.user() / "snippets.json", R"([{"caption": "mine"}])");
    init.readAllInitData(platform);
    EXPECT_EQ(init.snippetList.size(), 1u);
    EXPECT_TRUE(init.optionList.empty());
}

TEST(ShippedSnippets, EveryLanguageHasBothListsWithCaptions) {
    for (const char* code : {"en", "ja"}) {
        for (const char* file : {"snippets.json", "options.json"}) {
            SCOPED_TRACE(std::string(code) + "/" + file);
            // Reads the lists from the source tree, relative to the test data folder, and not from
            // a scratch folder.
            const auto bytes = ConfigFolder::read(std::filesystem::path(VRILO3_TEST_DATA) / ".." / ".." / "locale" /
                                                  "_locale" / code / file);
            ASSERT_TRUE(bytes.has_value());
            std::vector<SnippetEntry> list;
            appendSnippets(*bytes, list);
            // A damaged list adds nothing, so the minimum size also catches a shipped file that no
            // longer parses.
            EXPECT_GE(list.size(), 3u);
            for (const SnippetEntry& entry : list) {
                EXPECT_FALSE(entry.caption.empty());
                EXPECT_FALSE(entry.data.empty());
            }
        }
    }
}

}  // namespace v3
