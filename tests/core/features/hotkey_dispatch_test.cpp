/*
 * Drives the resident app's hotkey handling against fakes: messages go in through deliver, and the
 * tests read back what the fakes recorded, such as popups shown, messages posted, registration
 * calls and key events sent. The settings name the kind of each main hotkey and registerHotkeys
 * puts them in force, so double-tap tests set the kind before they register and tap. Time is the
 * fake clock's tick, moved by hand between taps. Folder hotkeys come from the option texts of tree
 * records and need the tree built before registerAdditionalHotkeys. The last two tests check text
 * parsing and tap timing without the app.
 */
#include <gtest/gtest.h>

#include "base/ResourceIds.h"
#include "core/keys/HotkeyKinds.h"
#include "core/keys/HotkeyText.h"
#include "core/data/DataEntry.h"
#include "core/features/ResidentFixture.h"

namespace v3 {
namespace {

using test::ResidentTest;

// MAKELPARAM(modifiers, key) of a WM_HOTKEY.
std::intptr_t hotkeyParam(unsigned modifiers, unsigned key) {
    // The shift binds tighter than the or, so the key lands in the high word and the modifiers in
    // the low one: Alt (1) with 'X' (0x58) gives 0x580001.
    return static_cast<std::intptr_t>(modifiers | key << 16);
}

class HotkeyDispatchTest : public ResidentTest {
protected:
    // A tap of the popup's double-tap key `ms` after the previous one, reported by the
    // hook or, without it, by the registered modifier hotkey.
    void tapAfter(std::uint32_t ms, bool byHook) {
        // The clock moves before the message goes in, so the tap is judged at its own time and not
        // at that of the tap before.
        platform.clockFake.tick += ms;
        // The two reports differ in form: the hook's wParam is the key itself, while the
        // registered hotkey's wParam is an id and its lParam holds the modifier with key 0.
        if (byHook) deliver(WM_KEY_HOOK, vk::kShift);
        else deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_SHIFT, 0));
    }
    void useShiftTwiceForPopup(bool hookWorks) {
        app.settings().hotkeyPopup = HotkeyKind::ShiftTwice;
        // Set before registerHotkeys, since that call is where the hook is installed or fails to
        // be.
        hotkeys().hookFails = !hookWorks;
        app.hotkeys().registerHotkeys();
    }
};

TEST_F(HotkeyDispatchTest, PopupHotkeyOpensThePopupAtTheCaretOfTheTarget) {
    // The caret rectangle is relative to the edit window, whose client origin is set below. The
    // popup's x is 100 + 40 - 20 = 120 and its y is 200 + 26 + 0 = 226.
    windows().guiInfo[test::kTargetThread] =
        GuiThreadInfo{test::kTarget, test::kTargetEdit, test::kTargetEdit, Rect{40, 10, 42, 26}};
    windows().clientOrigins[test::kTargetEdit] = {100, 200};
    app.settings().treeviewPopupPosition = PopupPosition::AtCaret;
    app.settings().treeviewPopupOffsetX = -20;
    app.settings().treeviewPopupOffsetY = 0;

    // A true result means the message was handled here and does not go on to normal dispatch.
    EXPECT_TRUE(deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X')));

    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].position, (Point{120, 226}));  // caret's lower left + offset
    EXPECT_EQ(app.status().state(), AppState::Popup);
    // Opening the popup also records the target window and its focused control.
    EXPECT_EQ(app.target().focusInfo().active, test::kTarget);
    EXPECT_EQ(app.target().focusInfo().focus, test::kTargetEdit);
}

TEST_F(HotkeyDispatchTest, DoubleTapOpensOnlyWithinTheHitTime) {
    struct Case {
        bool byHook;
        std::uint32_t gap;
        bool opens;
    };
    // The 250 ms case opens and the 300 ms cases do not, so the limit lies at 250 or above but
    // below 300, and 250 itself still counts.
    for (const Case c : {Case{true, 200, true}, Case{true, 300, false}, Case{false, 200, true}, Case{false, 250, true},
                         Case{false, 300, false}}) {
        SCOPED_TRACE(testing::Message() << "hook " << c.byHook << " gap " << c.gap);
        popup.shown.clear();
        deliver(WM_TREE_CLOSE, 2);  // the popup the case before opened, cancelled
        // Cleared so that registerHotkeys decides anew. A hook left over from a case before would
        // make the registered modifier presses of the later cases count for nothing.
        hotkeys().hookInstalled = false;
        windows().foreground = test::kTarget;
        useShiftTwiceForPopup(c.byHook);
        // The long gap makes this a first tap whatever time the case before left behind.
        tapAfter(5000, c.byHook);
        tapAfter(c.gap, c.byHook);
        EXPECT_EQ(popup.shown.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(HotkeyDispatchTest, ALateSecondTapIsANewFirstTap) {
    useShiftTwiceForPopup(true);
    tapAfter(5000, true);
    // Counted from the first tap, the taps fall at 0, 300 and 500 ms. The one at 300 is too late
    // to pair with 0 but becomes the new first tap, so the one at 500 is only 200 ms after it and
    // opens the popup.
    tapAfter(300, true);
    EXPECT_TRUE(popup.shown.empty());
    tapAfter(200, true);
    EXPECT_EQ(popup.shown.size(), 1u);
}

TEST_F(HotkeyDispatchTest, ThirdQuickTapMarksThePendingCloseUntilTheKeyGoesUp) {
    // Without the hook the app learns of a tap from the registered hotkey, which arrives on the
    // press. The key is therefore still down at the third tap, and the close has to wait for its
    // release.
    useShiftTwiceForPopup(false);
    tapAfter(5000, false);
    tapAfter(100, false);
    ASSERT_EQ(popup.shown.size(), 1u);
    tapAfter(100, false);  // 200 ms after the first tap, whose time is kept
    EXPECT_TRUE(app.popup().popupKeyPending());
    EXPECT_TRUE(windows().posted.empty());

    // The key-up triggers the close but is not consumed: false lets it go on to normal dispatch.
    // The close is posted to the frame window, not carried out inside this call.
    EXPECT_FALSE(deliver(msg::kKeyUp, vk::kShift));
    EXPECT_FALSE(app.popup().popupKeyPending());
    EXPECT_EQ(windows().posted, (std::vector<test::FakeWindows::Message>{{frame.window, WM_TREE_CLOSE, 2, 0}}));
}

TEST_F(HotkeyDispatchTest, AThirdTapOfTheHookCancelsAtOnceSinceItsKeyIsUpAlready) {
    useShiftTwiceForPopup(true);
    tapAfter(5000, true);
    tapAfter(100, true);
    tapAfter(100, true);
    // No key-up follows a tap from the hook, so a close left pending here would never be carried
    // out. It is posted within the third tap instead.
    EXPECT_FALSE(app.popup().popupKeyPending());
    EXPECT_EQ(windows().posted, (std::vector<test::FakeWindows::Message>{{frame.window, WM_TREE_CLOSE, 2, 0}}));
}

TEST_F(HotkeyDispatchTest, WithTheHookRunningTheRegisteredModifierIsNoTap) {
    useShiftTwiceForPopup(true);
    // The test means something only with the hook in place, since without it the registered press
    // would be a valid first tap.
    ASSERT_TRUE(hotkeys().hookInstalled);
    // Each press would come twice otherwise: as the modifier hotkey and from the hook.
    tapAfter(5000, false);
    // Had the registered press counted, this tap would come 10 ms after it and open the popup. As
    // it does not, this is the first tap and nothing opens.
    tapAfter(10, true);
    EXPECT_TRUE(popup.shown.empty());
}

TEST_F(HotkeyDispatchTest, SecondPressOfThePopupHotkeyCancelsOnRelease) {
    deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X'));
    ASSERT_EQ(app.status().state(), AppState::Popup);
    // The second press is still consumed, but it opens no second popup and only marks the close as
    // pending.
    EXPECT_TRUE(deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X')));
    EXPECT_EQ(popup.shown.size(), 1u);
    EXPECT_TRUE(app.popup().popupKeyPending());
    // With Alt held, Windows reports the release of X as a system key-up, so the pending close has
    // to react to that message as well as to the plain key-up.
    deliver(msg::kSysKeyUp, 'X');
    EXPECT_EQ(windows().posted, (std::vector<test::FakeWindows::Message>{{frame.window, WM_TREE_CLOSE, 2, 0}}));
}

TEST_F(HotkeyDispatchTest, TreeCloseActsOnlyWhileThePopupIsOpen) {
    // With no popup open the message is refused and nothing is hidden, so a close that arrives
    // late does no harm to the idle state.
    EXPECT_FALSE(deliver(WM_TREE_CLOSE, 1));
    EXPECT_EQ(popup.hides, 0);
    deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X'));
    EXPECT_TRUE(deliver(WM_TREE_CLOSE, 1));
    EXPECT_EQ(popup.hides, 1);
    EXPECT_EQ(app.status().state(), AppState::Idle);
}

TEST_F(HotkeyDispatchTest, NothingOpensWhileNotIdleAndOtherIdsPassOn) {
    {
        // The state holds only for this block. The checks after it rely on the app being idle
        // again.
        StateScope settings(app.status(), AppState::Settings);
        deliver(msg::kHotkey, HOTKEY_POPUP);
        EXPECT_TRUE(popup.shown.empty());
        // The settings dialog's own ids, a folder id while busy and id 99 reach normal dispatch.
        for (const int id : {HOTKEY_SETTINGS_NEXT, HOTKEY_SETTINGS_PREV, HOTKEY_FOLDER_BASE, HOTKEY_IGNORED})
            EXPECT_FALSE(deliver(msg::kHotkey, static_cast<std::uintptr_t>(id))) << id;
    }
    // Idle again, the same folder id is now consumed, while the ignored id still passes on.
    EXPECT_TRUE(deliver(msg::kHotkey, HOTKEY_FOLDER_BASE));
    EXPECT_FALSE(deliver(msg::kHotkey, HOTKEY_IGNORED));
}

TEST_F(HotkeyDispatchTest, AltHotkeyMasksTheAltStillHeldSoTheTargetKeepsItsMenuClosed) {
    // The mask depends on Alt being down at the moment the hotkey is handled, not on the hotkey's
    // modifier alone.
    platform.inputFake.keysDown = {vk::kMenu};
    deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X'));
    using Call = test::FakeInput::KeyEventCall;
    // One press and release of key 0xE8 while Alt is held. Windows opens a menu bar when Alt goes
    // down and up with no other key between, so the extra key keeps the target from seeing a lone
    // Alt.
    EXPECT_EQ(platform.inputFake.keyEvents, (std::vector<Call>{{0xE8, 0, 0}, {0xE8, 0, KEY_FLAG_UP}}));

    platform.inputFake.keyEvents.clear();
    platform.inputFake.keysDown.clear();  // released already: no lone Alt is left to mask
    deliver(WM_TREE_CLOSE, 2);            // the first popup, cancelled
    deliver(msg::kHotkey, HOTKEY_POPUP, hotkeyParam(MODIFIER_ALT, 'X'));
    EXPECT_TRUE(platform.inputFake.keyEvents.empty());
}

TEST_F(HotkeyDispatchTest, RegistersTheKindsAndInstallsTheHookOnlyForDoubleTaps) {
    app.settings().hotkeyPopup = HotkeyKind::Custom;
    app.settings().hotkeyPopupKeyModifier = MODIFIER_ALT;
    app.settings().hotkeyPopupKeyCode = 'X';
    app.settings().hotkeyStockmode = HotkeyKind::AltTwice;
    app.hotkeys().registerHotkeys();
    // Each entry reads id, modifiers, key code, result. The popup is id 0 with Alt (1) and 'X'
    // (88). Stock mode's double tap is registered too, as id 1 with Alt and key 0, and it alone
    // brings in the hook.
    EXPECT_EQ(hotkeys().calls, (std::vector<std::string>{"register 0 1 88 ok", "register 1 1 0 ok", "installTapHook"}));

    // The log is emptied so that the next check sees only what unregistering does.
    hotkeys().calls.clear();
    app.hotkeys().unregisterHotkeys();
    EXPECT_EQ(hotkeys().calls, (std::vector<std::string>{"unregister 0", "unregister 1", "removeTapHook"}));
}

TEST_F(HotkeyDispatchTest, AHotkeyHeldForAMomentByAnotherProgramIsTriedAgain) {
    app.settings().hotkeyPopup = HotkeyKind::Custom;
    app.settings().hotkeyPopupKeyModifier = MODIFIER_ALT;
    app.settings().hotkeyPopupKeyCode = 'X';
    // Another program holds Alt+X until our second attempt.
    hotkeys().taken = {{MODIFIER_ALT, 'X'}};
    // The wait between two attempts goes through the fake clock, so this callback frees the
    // combination exactly between the first and the second attempt, without real waiting.
    platform.clockFake.onSleep = [this] { hotkeys().taken.clear(); };
    app.hotkeys().registerHotkeys();
    // Only the first two calls are compared, since the other main hotkey may add calls of its own
    // after them.
    EXPECT_EQ(std::vector<std::string>(hotkeys().calls.begin(), hotkeys().calls.begin() + 2),
              (std::vector<std::string>{"register 0 1 88 failed", "register 0 1 88 ok"}));

    // Held for good: given up after a bounded number of attempts.
    hotkeys().calls.clear();
    // Given back first, so that the second half starts with nothing registered. The log is cleared
    // again because this call writes to it.
    app.hotkeys().unregisterHotkeys();
    hotkeys().calls.clear();
    // With no callback the combination stays taken through each wait, so only the limit on
    // attempts ends the loop.
    platform.clockFake.onSleep = nullptr;
    hotkeys().taken = {{MODIFIER_ALT, 'X'}};
    app.hotkeys().registerHotkeys();
    int attempts = 0;
    // The comparison adds 1 for each failed attempt at the popup's hotkey. Calls for other ids are
    // left out of the count.
    for (const std::string& call : hotkeys().calls) attempts += call == "register 0 1 88 failed";
    EXPECT_EQ(attempts, 4);
    EXPECT_FALSE(hotkeys().registered.count(HOTKEY_POPUP));
}

TEST_F(HotkeyDispatchTest, AltTapsAreMaskedOnlyWhileADoubleTapOfAltIsInForce) {
    app.settings().hotkeyPopup = HotkeyKind::ShiftTwice;
    app.settings().hotkeyStockmode = HotkeyKind::Custom;
    // The mask is worked out anew on each registration from both main hotkeys. Shift Shift alone
    // must not set it, and the later switch to Alt Alt sets it without unregistering in between.
    app.hotkeys().registerHotkeys();
    EXPECT_FALSE(hotkeys().altTapsMasked);  // a lone Alt still opens menu bars
    app.settings().hotkeyStockmode = HotkeyKind::AltTwice;
    app.hotkeys().registerHotkeys();
    EXPECT_TRUE(hotkeys().altTapsMasked);
    // Unregistering must lift the mask too, or a lone Alt would stay masked with no double tap
    // left to need it.
    app.hotkeys().unregisterHotkeys();
    EXPECT_FALSE(hotkeys().altTapsMasked);
}

TEST_F(HotkeyDispatchTest, FolderOptionsBecomeHotkeysFromId5) {
    // The third and fourth values are the record's id and its parent's id, -1 being the top level:
    // F holds A, and B stands beside F.
    app.data().tree()->appendRecord(DataEntry{KIND_FOLDER, 0, 1, -1, 0, 0, u"F", {}, u"hotkey=Ctrl+Alt+1", {}});
    app.data().tree()->appendRecord(DataEntry{KIND_PERMANENT, 0, 2, 1, 0, 0, u"A", u"a", u"directcopykey=SHIFT*2", {}});
    app.data().tree()->appendRecord(DataEntry{KIND_PERMANENT, 0, 3, -1, 0, 0, u"B", u"b", u"hotkey=Ctrl+F9", {}});
    app.data().tree()->buildTree(-1, TreeItem::Root);
    hotkeys().taken.insert({MODIFIER_CONTROL, 0x78});  // Ctrl+F9 belongs to another program

    app.hotkeys().registerAdditionalHotkeys();

    // Ids are given in record order from 5. Ctrl+Alt is 2 + 1 = 3 with '1' as 49, the double Shift
    // is 4 with key 0, and Ctrl+F9 is 2 with 120 (0x78). The refusal of id 7 does not stop the
    // hook from being installed for id 6.
    EXPECT_EQ(hotkeys().calls, (std::vector<std::string>{"register 5 3 49 ok", "register 6 4 0 ok",
                                                         "register 7 2 120 failed", "installTapHook"}));
    ASSERT_EQ(app.hotkeys().additionalHotkeys().size(), 3u);  // a failed registration keeps its record
    EXPECT_TRUE(app.hotkeys().additionalHotkeys()[1].doubleTap);
    EXPECT_EQ(app.hotkeys().additionalHotkeys()[1].kind, u"directcopykey");

    hotkeys().calls.clear();
    app.hotkeys().stopAppendHotKey();
    // The refused id 7 is unregistered along with the others, and the hook goes last.
    EXPECT_EQ(hotkeys().calls, (std::vector<std::string>{"unregister 2", "unregister 5", "unregister 6", "unregister 7",
                                                         "removeTapHook"}));
    // Stopping takes the hotkeys out of force but keeps their records.
    EXPECT_EQ(app.hotkeys().additionalHotkeys().size(), 3u);
}

TEST_F(HotkeyDispatchTest, AFolderDoubleTapIsFoundByItsModifier) {
    CVrilo3Tree& tree = *app.data().tree();
    tree.appendRecord(DataEntry{KIND_PERMANENT, 0, 1, -1, 0, 0, u"A", u"a", u"hotkey=Ctrl+1", {}});
    tree.appendRecord(DataEntry{KIND_PERMANENT, 0, 2, -1, 0, 0, u"B", u"b", u"hotkey=Ctrl*2", {}});
    tree.buildTree(-1, TreeItem::Root);
    app.hotkeys().registerAdditionalHotkeys();
    // A single tap is enough here: the translation does not wait for a second one, so the timing
    // is judged only when the resulting hotkey message is handled.
    QueuedMessage tap{0, WM_KEY_HOOK, vk::kControl, 0};
    StateScope settings(app.status(), AppState::Settings);  // only the translation is looked at here
    app.PreTranslateMessage(tap);
    EXPECT_EQ(tap.message, msg::kHotkey);
    // The message is rewritten in place. The first record also uses Ctrl but needs a key with it,
    // so the tap belongs to the second record, base + 1.
    EXPECT_EQ(tap.wParam, static_cast<std::uintptr_t>(HOTKEY_FOLDER_BASE + 1));
}

// One tap is one hotkey: the popup's, else stock mode's, else the first folder record's.
TEST_F(HotkeyDispatchTest, ATapGoesToTheFirstHotkeyThatWaitsForIt) {
    CVrilo3Tree& tree = *app.data().tree();
    tree.appendRecord(DataEntry{KIND_FOLDER, 0, 1, -1, 0, 0, u"F", {}, u"hotkey=SHIFT*2", {}});
    tree.appendRecord(DataEntry{KIND_FOLDER, 0, 2, -1, 0, 0, u"G", {}, u"hotkey=Shift*2", {}});
    tree.buildTree(-1, TreeItem::Root);
    struct Case {
        HotkeyKind popup;
        HotkeyKind stockMode;
        std::uintptr_t hotkey;
    };
    // Both folders wait for Shift Shift in each case, so the first two rows also show that a main
    // hotkey wins over a folder. In the last row neither main hotkey wants Shift, and the first
    // folder gets it.
    const Case cases[] = {
        {HotkeyKind::ShiftTwice, HotkeyKind::ShiftTwice, HOTKEY_POPUP},
        {HotkeyKind::Custom, HotkeyKind::ShiftTwice, HOTKEY_FIFO},
        {HotkeyKind::CtrlTwice, HotkeyKind::AltTwice, HOTKEY_FOLDER_BASE},  // the first of two folders
    };
    for (const Case& c : cases) {
        app.settings().hotkeyPopup = c.popup;
        app.settings().hotkeyStockmode = c.stockMode;
        // Both registrations run again for each case, so that the changed kinds are in force
        // before the tap is translated.
        app.hotkeys().registerHotkeys();
        app.hotkeys().registerAdditionalHotkeys();
        QueuedMessage tap{0, WM_KEY_HOOK, vk::kShift, 0};
        EXPECT_TRUE(app.hotkeys().translateTap(tap));
        EXPECT_EQ(tap.message, msg::kHotkey);
        EXPECT_EQ(tap.wParam, c.hotkey);
    }
    // Shift Shift with the popup and stock mode on it opens the popup; stock mode stays off.
    app.settings().hotkeyPopup = HotkeyKind::ShiftTwice;
    app.hotkeys().registerHotkeys();
    deliver(WM_KEY_HOOK, vk::kShift);
    platform.clockFake.tick += 100;
    deliver(WM_KEY_HOOK, vk::kShift);
    EXPECT_EQ(popup.shown.size(), 1u);
    EXPECT_FALSE(app.capture().stockMode());
}

// A refused hotkey is named once, with what it is for; a double tap needs no registration.
TEST_F(HotkeyDispatchTest, RefusedHotkeysAreToldOnceWithTheirCombinationAndUse) {
    platform.systemFake.strings[IDS_HOTKEYS_REFUSED] = u"refused:\n%s";
    CVrilo3Tree& tree = *app.data().tree();
    tree.appendRecord(DataEntry{KIND_FOLDER, 0, 1, -1, 0, 0, u"Greetings", {}, u"hotkey=Ctrl+Alt+J", {}});
    tree.appendRecord(DataEntry{KIND_FOLDER, 0, 2, -1, 0, 0, u"Taps", {}, u"hotkey=Ctrl*2", {}});
    tree.buildTree(-1, TreeItem::Root);
    app.settings().hotkeyPopup = HotkeyKind::Custom;
    app.settings().hotkeyPopupKeyModifier = MODIFIER_ALT;
    app.settings().hotkeyPopupKeyCode = 'X';
    app.settings().hotkeyStockmode = HotkeyKind::ShiftTwice;
    // The bare Shift and Ctrl entries refuse the modifier hotkeys of the two double taps. Those
    // refusals must not be told, because the hook still reports the taps.
    hotkeys().taken = {{MODIFIER_ALT, 'X'},
                       {MODIFIER_CONTROL | MODIFIER_ALT, 'J'},
                       {MODIFIER_SHIFT, 0},
                       {MODIFIER_CONTROL, 0}};
    app.hotkeys().registerHotkeys();
    app.hotkeys().registerAdditionalHotkeys();
    // Both registrations come first, so that main and folder hotkeys end up in one message and not
    // in two.
    app.hotkeys().tellRefusedHotkeys(frame.window);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    // The main hotkey's use is a string resource, which the fake gives as # and its id when no
    // text is set. The folder's use is its title with the name of the option that holds the
    // hotkey.
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"refused:\nAlt+X: #62726\nCtrl+Alt+J: \"Greetings\" (hotkey)\n");

    // Registered again (after a popup, after the settings): nothing new, nothing told.
    app.hotkeys().registerHotkeys();
    app.hotkeys().registerAdditionalHotkeys();
    app.hotkeys().tellRefusedHotkeys(frame.window);
    EXPECT_EQ(platform.dialogsFake.messages.size(), 1u);
}

// The settings dialog's OK: the first main hotkey that cannot be had, with its field.
TEST_F(HotkeyDispatchTest, TheSettingsCheckFindsAHotkeyTakenOrUsedTwice) {
    // A copy, as in the dialog: the check has to judge settings that are not in force yet.
    CInit wanted = app.settings();
    wanted.hotkeyPopup = HotkeyKind::Custom;
    wanted.hotkeyPopupKeyModifier = MODIFIER_ALT;
    wanted.hotkeyPopupKeyCode = 'X';
    wanted.hotkeyStockmode = HotkeyKind::Custom;
    wanted.hotkeyStockmodeKeyModifier = MODIFIER_CONTROL | MODIFIER_SHIFT;
    wanted.hotkeyStockmodeKeyCode = 'S';
    EXPECT_FALSE(app.hotkeys().firstUnavailableMainHotkey(wanted));
    EXPECT_TRUE(hotkeys().registered.empty());  // the probes are given back

    hotkeys().taken = {{MODIFIER_CONTROL | MODIFIER_SHIFT, 'S'}};
    // The popup's Alt+X can be had, so the check moves on and reports stock mode, whose
    // combination is taken.
    auto refused = app.hotkeys().firstUnavailableMainHotkey(wanted);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, HOTKEY_FIFO);
    EXPECT_EQ(refused->usedFor, u"#62727");

    hotkeys().taken.clear();
    // Nothing is taken by another program now; the two main hotkeys want the same Alt+X. The popup
    // comes first and gets it, so the clash is reported for stock mode.
    wanted.hotkeyStockmodeKeyModifier = MODIFIER_ALT;
    wanted.hotkeyStockmodeKeyCode = 'X';  // the popup's own
    refused = app.hotkeys().firstUnavailableMainHotkey(wanted);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, HOTKEY_FIFO);

    // The modifier and key fields still hold the clashing Alt+X, but they no longer count once the
    // kind is a double tap.
    wanted.hotkeyStockmode = HotkeyKind::AltTwice;  // a double tap comes through the hook
    EXPECT_FALSE(app.hotkeys().firstUnavailableMainHotkey(wanted));
}

TEST(HotkeyTextTest, ParsesFolderOptionTexts) {
    // A small lookup in place of the real table: a single character is its own code, F5 is the one
    // known name, and 0 means unknown. It compares exactly, so "f5" is found only because the
    // parser passes names on in upper case and without blanks.
    const KeyCodeOfName keyCodeOf = [](TextView name) {
        if (name.size() == 1) return static_cast<int>(name[0]);
        return name == u"F5" ? 0x74 : 0;
    };
    struct Case {
        const char16_t* text;
        ParsedHotkey expected;
    };
    // Expected are modifiers, key code and double tap. "Ctrl+Alt+1" gives 2 + 1 = 3 with 0x31. An
    // unknown key leaves code 0 but keeps the modifiers read before it, so a caller has to look at
    // the code as well.
    for (const Case c :
         {Case{u"Ctrl+Alt+1", {3, 0x31, false}}, Case{u"SHIFT*2", {4, 0, true}}, Case{u" ctrl*2 ", {2, 0, true}},
          Case{u"Alt*2", {1, 0, true}}, Case{u"shift + f5", {4, 0x74, false}}, Case{u"NoSuchKey", {0, 0, false}},
          Case{u"Ctrl+NoSuchKey", {2, 0, false}}, Case{u"F5", {0, 0x74, false}}}) {
        EXPECT_EQ(parseHotkeyText(c.text, keyCodeOf), c.expected) << toUtf8(c.text);
    }
}

TEST(HotkeyKindsTest, SecondTapKeepsTheFirstTapsTimeAndSurvivesTheTickWrap) {
    // This lies 96 ticks before the 32-bit counter wraps, so tick 0x10 is 96 + 16 = 112 ms later.
    // Only an unsigned difference gives that; comparing the two ticks directly would not.
    std::uint32_t last = 0xFFFFFFA0u;
    EXPECT_TRUE(isSecondTap(0x10, last, 250));  // 112 ms later, across the wrap
    // A second tap leaves the stored time alone, so a third one is still measured from the first.
    EXPECT_EQ(last, 0xFFFFFFA0u);
    // 4096 + 96 = 4192 ms is past the limit, so this tap is stored as a new first tap.
    EXPECT_FALSE(isSecondTap(0x1000, last, 250));
    EXPECT_EQ(last, 0x1000u);
}

}  // namespace
}  // namespace v3
