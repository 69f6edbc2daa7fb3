// "Settings...": the dialog runs over the live configuration with the hotkeys stopped;
// OK keeps and writes the changes, Cancel puts back everything as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/ResourceIds.h"
#include "core/settings/LogonStart.h"
#include "../config/ConfigFolder.h"
#include "ResidentFixture.h"

namespace v3::test {
namespace {

// Plays the user in the settings dialog: the script edits the configuration it is handed, and its
// result stands for OK (true) or Cancel (false). Both script and app have to be set before run is
// called, since run uses them unchecked.
class ScriptedSettingsView : public SettingsView {
public:
    std::function<bool(CInit&, SettingsExtras&)> script;
    int runs = 0;
    // Starts with a value the tests don't expect, so a dialog that was not run cannot pass for one
    // that ran in the Settings state.
    AppState stateDuringRun = AppState::Starting;
    CVrilo3App* app = nullptr;
    bool run(CInit& init, SettingsExtras& extras) override {
        ++runs;
        stateDuringRun = app->status().state();
        return script(init, extras);
    }
};

// Gives each test an application with its configuration read, its hotkeys registered and the
// scripted view attached, but without settings or state file on disk.
class SettingsCommandTest : public ResidentTest {
protected:
    SettingsCommandTest() {
        // The platform has to point at the test folder before the settings are read, or they would
        // be looked for elsewhere.
        folder.pointAt(platform);
        app.settings().readAllInitData(platform);
        // Puts the popup hotkey in force first, so that a cancelled dialog has one to bring back.
        app.hotkeys().registerHotkeys();
        view.app = &app;
        app.settingsCommand().attachView(&view);
        // Removed last: a file found later was then written by the command and not by this setup.
        std::filesystem::remove(settingsFile());
        std::filesystem::remove(stateFile());
    }
    std::filesystem::path settingsFile() const { return folder.user() / "settings.json"; }
    std::filesystem::path stateFile() const { return folder.user() / "state.json"; }

    // Changes a setting of every page, the page index and the extras.
    static void changeEverything(CInit& init, SettingsExtras& extras) {
        // The letter's code is 86, the number the OK test looks for in the JSON and in the
        // registered hotkey.
        init.hotkeyPopupKeyCode = 'V';
        init.hotkeyPopupKeyModifier = 3;  // Ctrl+Alt
        init.lastSettingsPage = 5;
        init.treeviewStyleBorderColor = 0xff0000;
        init.stealthPrograms.push_back(u"vault.exe");
        init.keyEventByWindow.push_back(WindowKeyEventEntry{u"Terminal", CAPTION_CONTAINS, {}, 4});
        init.clipboardOpenDelay = -5;
        extras.startWithWindows = true;
    }

    ConfigFolder folder;
    ScriptedSettingsView view;
};

TEST_F(SettingsCommandTest, CancelPutsBackEverythingAndWritesNothing) {
    // A full copy, because the dialog edits the very object that app.settings() returns; a
    // reference would change along with it and the comparisons would prove nothing.
    const CInit before = app.settings();
    view.script = [](CInit& init, SettingsExtras& extras) {
        changeEverything(init, extras);
        return false;
    };
    // The call returns after the dialog has closed, so the state is Idle again by the next lines
    // and stateDuringRun alone can tell what it was in between.
    app.onIconMenuCommand(ID_SETTINGS);
    ASSERT_EQ(view.runs, 1);
    EXPECT_EQ(view.stateDuringRun, AppState::Settings);
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(app.settings().lastSettingsPage, before.lastSettingsPage);
    EXPECT_EQ(app.settings().hotkeyPopupKeyCode, before.hotkeyPopupKeyCode);
    EXPECT_EQ(app.settings().treeviewStyleBorderColor, before.treeviewStyleBorderColor);
    EXPECT_EQ(app.settings().stealthPrograms, before.stealthPrograms);
    EXPECT_EQ(app.settings().keyEventByWindow, before.keyEventByWindow);
    EXPECT_EQ(app.settings().clipboardOpenDelay, before.clipboardOpenDelay);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    // The script ticked the box, but the logon entry is made on OK alone.
    EXPECT_TRUE(platform.systemFake.logonStart.empty());
    // The old hotkey is in force again.
    ASSERT_TRUE(hotkeys().registered.count(HOTKEY_POPUP));
    EXPECT_EQ(hotkeys().registered[HOTKEY_POPUP].keyCode, before.hotkeyPopupKeyCode);
}

TEST_F(SettingsCommandTest, OkKeepsTheChangesWritesBothFilesAndRegistersTheNewHotkey) {
    view.script = [](CInit& init, SettingsExtras& extras) {
        changeEverything(init, extras);
        return true;
    };
    app.onIconMenuCommand(ID_SETTINGS);
    EXPECT_EQ(app.settings().lastSettingsPage, 5);
    EXPECT_EQ(app.settings().clipboardOpenDelay, -5);
    const auto settings = ConfigFolder::read(settingsFile());
    ASSERT_TRUE(settings);
    // Parsed rather than compared as text, so the test depends on keys and values and not on the
    // layout of the file.
    const auto document = nlohmann::json::parse(*settings);
    EXPECT_EQ(document["hotkey.popup.keyCode"], 86);
    EXPECT_EQ(document["hotkey.popup.keyModifier"], 3);
    EXPECT_EQ(document["stealthPrograms"], nlohmann::json::array({"vault.exe"}));
    EXPECT_TRUE(std::filesystem::exists(stateFile()));
    EXPECT_EQ(hotkeys().registered[HOTKEY_POPUP].keyCode, 86u);
    EXPECT_EQ(hotkeys().registered[HOTKEY_POPUP].modifiers, 3u);
    // The program path is stored in quotes, so that a space in a folder name doesn't split the
    // command.
    EXPECT_EQ(platform.systemFake.logonStart[LOGON_START_NAME], u"\"" + platform.systemFake.programPath + u"\"");

    // The box opens with the entry's real state; unticking removes it.
    view.script = [](CInit&, SettingsExtras& extras) {
        EXPECT_TRUE(extras.startWithWindows);
        extras.startWithWindows = false;
        return true;
    };
    app.onIconMenuCommand(ID_SETTINGS);
    EXPECT_TRUE(platform.systemFake.logonStart.empty());
    // Neither adding the entry nor removing it has shown a message so far; the single message
    // counted below therefore belongs to the refusal.
    EXPECT_TRUE(platform.dialogsFake.messages.empty());

    // A refused change is told; the settings are kept all the same.
    platform.systemFake.failLogonStart = true;
    // Changes an ordinary setting in the same run, to show that the failure of the logon entry
    // doesn't undo the rest.
    view.script = [](CInit& init, SettingsExtras& extras) {
        extras.startWithWindows = true;
        init.windowCheckInterval = 250;
        return true;
    };
    app.onIconMenuCommand(ID_SETTINGS);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#" + fromAscii(std::to_string(IDS_LOGON_START_FAILED)));
    EXPECT_EQ(app.settings().windowCheckInterval, 250);
}

TEST_F(SettingsCommandTest, OkWhileThePopupIsOpenShowsItAgainWhereItWas) {
    app.popup().enterPopupMode();
    popup.visible = true;
    // The rectangle is left, top, right, bottom: 500 - 300 gives the width 200 and 450 - 200 the
    // height 250 expected below.
    windows().rects[popup.window] = Rect{300, 200, 500, 450};
    view.script = [](CInit& init, SettingsExtras&) {
        init.treeviewStyleBackgroundColor = 0x202020;
        return true;
    };
    app.settingsCommand().OnOption();
    EXPECT_EQ(app.status().state(), AppState::Popup);
    // The open popup is shown a second time without being hidden first, and with keepSelection set
    // and no start item, so the user's place in the tree stays.
    EXPECT_EQ(popup.hides, 0);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].position.x, 300);
    EXPECT_EQ(popup.shown[0].position.y, 200);
    EXPECT_EQ(popup.shown[0].size.width, 200);  // as large as the user left it
    EXPECT_EQ(popup.shown[0].size.height, 250);
    EXPECT_TRUE(popup.shown[0].keepSelection);
    EXPECT_EQ(popup.shown[0].startItem, nullptr);

    // Cancel leaves the popup alone.
    view.script = [](CInit&, SettingsExtras&) { return false; };
    app.settingsCommand().OnOption();
    // Still the one showing from the OK above: Cancel adds none.
    EXPECT_EQ(popup.shown.size(), 1u);
}

TEST_F(SettingsCommandTest, IgnoredWhileBusyOrAlreadyOpen) {
    // Answers OK, so if the dialog did run, the run count and a written settings file would both
    // give it away.
    view.script = [](CInit&, SettingsExtras&) { return true; };
    for (AppState state : {AppState::Settings, AppState::Busy, AppState::Starting}) {
        // Holds the state for one round; the command must return without changing it.
        StateScope in(app.status(), state);
        app.settingsCommand().OnOption();
        EXPECT_EQ(app.status().state(), state);
    }
    EXPECT_EQ(view.runs, 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

}  // namespace
}  // namespace v3::test
