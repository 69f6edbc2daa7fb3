// The program's modes held by scopes: however a mode is left, what it held back runs again.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/data/DataEntry.h"
#include "core/features/ModeScopes.h"
#include "core/features/ResidentFixture.h"

namespace v3 {
namespace {

using Body = std::function<void()>;

class ModeScopesTest : public test::ResidentTest {
protected:
    // Idle in stock mode, with the main hotkeys, a folder hotkey, the stock-mode paste key and
    // the window-check timer in force.
    ModeScopesTest() {
        app.settings().windowCheckInterval = 250;
        CVrilo3Tree& tree = *app.data().tree();
        tree.appendRecord(DataEntry{KIND_PERMANENT, 0, 1, -1, 0, 0, u"A", u"a", u"hotkey=Ctrl+1", {}});
        tree.buildTree(-1, TreeItem::Root);
        app.hotkeys().registerHotkeys();
        app.capture().toggleStockMode();
        app.hotkeys().registerAdditionalHotkeys();
    }
    bool timerRunning() { return platform.timersFake.running.count({frame.window, TIMER_WINDOW_CHECK}) != 0; }
    bool holds(int id) { return hotkeys().registered.count(id) != 0; }
};

TEST_F(ModeScopesTest, EachModeLeftByAnExceptionPutsBackWhatItHeldBack) {
    const struct {
        const char* mode;
        std::function<void(const Body&)> within;
        AppState inside;
        bool mainHotkeysInside;
        bool folderHotkeysInside;
        bool pasteKeyInside;
    } cases[] = {
        {"popup",
         [&](const Body& body) {
             PopupScope popup(app.status(), app.hotkeys(), app.capture(), app.views());
             body();
         },
         AppState::Popup, true, true, false},
        {"settings",
         [&](const Body& body) {
             SettingsScope settings(app.status(), app.hotkeys(), app.capture(), app.views());
             body();
         },
         AppState::Settings, false, false, false},
        {"busy",
         [&](const Body& body) {
             BusyScope busy(app.status(), &app.capture());
             body();
         },
         AppState::Busy, true, true, true},
    };
    const auto registeredBefore = hotkeys().registered;
    ASSERT_TRUE(holds(HOTKEY_POPUP) && holds(HOTKEY_PASTE) && holds(HOTKEY_FOLDER_BASE) && timerRunning());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_THROW(c.within([&] {
            EXPECT_EQ(app.status().state(), c.inside);
            EXPECT_FALSE(timerRunning());
            EXPECT_EQ(holds(HOTKEY_POPUP), c.mainHotkeysInside);
            EXPECT_EQ(holds(HOTKEY_FOLDER_BASE), c.folderHotkeysInside);
            EXPECT_EQ(holds(HOTKEY_PASTE), c.pasteKeyInside);
            throw std::runtime_error("left in the middle");
        }),
                     std::runtime_error);
        EXPECT_EQ(app.status().state(), AppState::Idle);
        EXPECT_EQ(hotkeys().registered, registeredBefore);
        EXPECT_TRUE(timerRunning());
    }
}

// The settings dialog over the open popup gives the popup its mode back: the hotkeys the popup
// keeps in force return, the paste key and the timer stay held back until the popup closes.
TEST_F(ModeScopesTest, SettingsOverThePopupReturnToThePopupsMode) {
    PopupScope popup(app.status(), app.hotkeys(), app.capture(), app.views());
    EXPECT_THROW(
        {
            SettingsScope settings(app.status(), app.hotkeys(), app.capture(), app.views());
            throw std::runtime_error("left in the middle");
        },
        std::runtime_error);
    EXPECT_EQ(app.status().state(), AppState::Popup);
    EXPECT_TRUE(holds(HOTKEY_POPUP));
    EXPECT_TRUE(holds(HOTKEY_FOLDER_BASE));
    EXPECT_FALSE(timerRunning());
}

}  // namespace
}  // namespace v3
