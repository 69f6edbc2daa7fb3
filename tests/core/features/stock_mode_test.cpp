#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureFixture.h"

namespace v3 {
namespace {

using Texts = std::vector<Text>;
using Calls = std::vector<std::string>;
using test::FakeInput;

class StockModeTest : public test::CaptureTest {
protected:
    // Turns the mode on only if it is off, so a loop may call it again without switching it off.
    // The hotkey and key logs are cleared last and then hold just what follows.
    void stockUp(std::initializer_list<const char16_t*> texts) {
        if (!app.capture().stockMode()) app.capture().toggleStockMode();
        for (const char16_t* text : texts) app.capture().Record(text);
        platform.hotkeysFake.calls.clear();
        platform.inputFake.keyEvents.clear();
        platform.inputFake.keysDown = {0x11, 0x56};  // the user holds Ctrl+V
    }
    // The paste key press let through to the target: a release and a press of V.
    static std::vector<FakeInput::KeyEventCall> pasteKeyLetThrough(int times) {
        std::vector<FakeInput::KeyEventCall> events;
        for (int i = 0; i < times; ++i) {
            // V counts as held down, so it is released before it is pressed again, which makes a
            // new press for the target. Ctrl needs no event because the user still holds it.
            events.push_back({0x56, 0, KEY_FLAG_UP});
            events.push_back({0x56, 0, 0});
        }
        return events;
    }
};

TEST_F(StockModeTest, TurningOnTakesThePasteKeyOfTheForegroundWindow) {
    WindowKeyEventEntry terminal;
    terminal.caption = u"Terminal";
    terminal.keyEvent.pasteKeyModifier = 4;  // Shift+Insert
    terminal.keyEvent.pasteKeyCode = 0x2D;
    app.settings().keyEventByWindow.push_back(terminal);
    platform.windowsFake.foreground = kTerminal;

    app.capture().toggleStockMode();
    EXPECT_TRUE(app.capture().stockMode());
    EXPECT_EQ(frame.stockIcons, std::vector<bool>{true});
    // Hotkey 2 is the paste key, here with modifier 4 and key 45, which is 0x2D. The timer call
    // below names window 1024, timer 606 and the interval 400.
    EXPECT_EQ(platform.hotkeysFake.calls, Calls{"register 2 4 45 ok"});
    EXPECT_EQ(platform.timersFake.calls, Calls{"set 1024 606 400"});

    app.capture().toggleStockMode();
    EXPECT_FALSE(app.capture().stockMode());
    EXPECT_EQ(frame.stockIcons, (std::vector<bool>{true, false}));
    EXPECT_EQ(platform.hotkeysFake.calls, (Calls{"register 2 4 45 ok", "unregister 2"}));
    EXPECT_EQ(platform.timersFake.calls, (Calls{"set 1024 606 400", "kill 1024 606"}));
}

TEST_F(StockModeTest, NoWindowCheckTimerWithoutAnInterval) {
    app.settings().windowCheckInterval = 0;
    app.capture().toggleStockMode();
    app.capture().Record(u"A");
    // An interval of 0 stops the timer instead of setting it, and recording a text does not start
    // it either.
    EXPECT_EQ(platform.timersFake.calls, Calls{"kill 1024 606"});
}

struct CleanupCase {
    bool cleanupAtTurnOff;
    Texts stockAfterwards;
};

TEST_F(StockModeTest, TurningOffCleansTheStockWhenAsked) {
    for (const CleanupCase& c : {CleanupCase{true, {}}, CleanupCase{false, {u"B", u"A"}}}) {
        app.settings().stockmodeCleanupAtTurnOff = c.cleanupAtTurnOff;
        // Both passes share one tree, so the stock is emptied here and the history at the end of
        // the pass.
        app.data().tree()->processOneTimeItems(control.rootItem(), ONETIME_DELETE);
        stockUp({u"A", u"B"});
        app.capture().toggleStockMode();
        EXPECT_EQ(stock(), c.stockAfterwards) << c.cleanupAtTurnOff;
        EXPECT_EQ(history(), (Texts{u"B", u"A"})) << "the history folder keeps its items";
        app.data().tree()->deleteChildren(historyFolder);
    }
}

struct OrderCase {
    StockOrder behavior;
    Texts pasted;
};

TEST_F(StockModeTest, ThePasteKeyHandsTheStockBackInOrderAndLetsTheKeyThrough) {
    for (const OrderCase& c : {OrderCase{StockOrder::OldestFirst, {u"A", u"B", u"C"}},
                               OrderCase{StockOrder::NewestFirst, {u"C", u"B", u"A"}}}) {
        app.settings().stockmodeBehavior = c.behavior;
        platform.clipboardFake.writes.clear();
        stockUp({u"A", u"B", u"C"});
        for (int i = 0; i < 3; ++i) app.capture().fifoClipboard();
        EXPECT_EQ(platform.clipboardFake.writes, c.pasted) << choiceNumber(c.behavior);
        EXPECT_EQ(stock(), Texts{});
        EXPECT_EQ(platform.inputFake.keyEvents, pasteKeyLetThrough(3));
        // Our hotkey steps aside for each press and comes back.
        EXPECT_EQ(platform.hotkeysFake.calls, (Calls{"unregister 2", "register 2 2 86 ok", "unregister 2",
                                                     "register 2 2 86 ok", "unregister 2", "register 2 2 86 ok"}));
        EXPECT_TRUE(app.capture().stockMode());
    }
}

// A busy target reads the clipboard late: a quick second press must not replace the first
// text before the target has read it.
TEST_F(StockModeTest, TheNextPasteWaitsUntilTheTargetHasReadTheOneBefore) {
    platform.clipboardFake.offersText = true;
    platform.clipboardFake.targetReadsAfterMs = 300;
    stockUp({u"A", u"B"});
    app.capture().fifoClipboard();
    app.capture().fifoClipboard();
    platform.clockFake.sleepMs(OFFER_READ_WAIT_MAX_MS);  // back at the messages
    EXPECT_EQ(platform.clipboardFake.readByTarget, (Texts{u"A", u"B"}));
}

TEST_F(StockModeTest, AQuickUserWhoLetGoStillGetsAPasteAndNoKeyStaysDown) {
    stockUp({u"A"});
    platform.inputFake.keysDown = {0x56};  // Ctrl is up already
    app.capture().fifoClipboard();
    platform.inputFake.keysDown.clear();  // and now V too
    app.capture().fifoClipboard();
    using Event = FakeInput::KeyEventCall;
    EXPECT_EQ(platform.inputFake.keyEvents, (std::vector<Event>{{0x11, 0, 0},
                                                                {0x56, 0, KEY_FLAG_UP},
                                                                {0x56, 0, 0},
                                                                {0x11, 0, KEY_FLAG_UP},
                                                                {0x11, 0, 0},
                                                                {0x56, 0, KEY_FLAG_UP},
                                                                {0x56, 0, 0},
                                                                {0x56, 0, KEY_FLAG_UP},
                                                                {0x11, 0, KEY_FLAG_UP}}));
}

TEST_F(StockModeTest, ThePasteSoundPlaysOnlyWhenTheClipboardTookTheText) {
    app.settings().stockmodeSoundCopy.clear();
    app.settings().stockmodeSoundPaste = u"D:\\sounds\\paste.wav";
    stockUp({u"A", u"B"});
    app.capture().fifoClipboard();
    EXPECT_EQ(platform.soundFake.played, Texts{u"D:\\sounds\\paste.wav"});

    platform.clipboardFake.failingOpens = -1;  // another program holds the clipboard
    app.capture().fifoClipboard();
    EXPECT_EQ(platform.soundFake.played.size(), 1u);
    EXPECT_EQ(stock(), Texts{});                                     // the item is gone all the same
    EXPECT_EQ(platform.inputFake.keyEvents, pasteKeyLetThrough(2));  // and the key still goes through
}

TEST_F(StockModeTest, AutoTurnOffEndsStockModeWithTheLastItem) {
    app.settings().stockmodeAutoTurnOff = true;
    stockUp({u"A", u"B"});
    app.capture().fifoClipboard();
    EXPECT_TRUE(app.capture().stockMode());
    app.capture().fifoClipboard();
    EXPECT_FALSE(app.capture().stockMode());
    EXPECT_EQ(frame.stockIcons, (std::vector<bool>{true, false}));
    // After the last item the hotkey must not be taken back as it is after other presses.
    EXPECT_FALSE(platform.hotkeysFake.registered.count(HOTKEY_PASTE));
    EXPECT_FALSE(platform.timersFake.running.count({frame.window, TIMER_WINDOW_CHECK}));
}

TEST_F(StockModeTest, BehaviourZeroTakesNothingAndStaysOn) {
    app.settings().stockmodeBehavior = StockOrder::None;
    // Auto turn-off is on, yet the stock keeps its item and does not run empty, so the mode stays
    // on.
    app.settings().stockmodeAutoTurnOff = true;
    stockUp({u"A"});
    platform.clipboardFake.text = u"current";
    app.capture().fifoClipboard();
    EXPECT_TRUE(platform.clipboardFake.writes.empty());
    EXPECT_EQ(stock(), Texts{u"A"});
    EXPECT_EQ(platform.inputFake.keyEvents, pasteKeyLetThrough(1));
    EXPECT_TRUE(app.capture().stockMode());
}

TEST_F(StockModeTest, ThePasteKeyDoesNothingOutsideStockMode) {
    app.capture().fifoClipboard();
    EXPECT_TRUE(platform.inputFake.keyEvents.empty());
    EXPECT_TRUE(platform.hotkeysFake.calls.empty());
}

TEST_F(StockModeTest, TheWindowCheckFollowsTheForegroundWindowsPasteKey) {
    WindowKeyEventEntry terminal;
    terminal.caption = u"Terminal";
    terminal.keyEvent.pasteKeyModifier = 4;
    terminal.keyEvent.pasteKeyCode = 0x2D;
    app.settings().keyEventByWindow.push_back(terminal);
    stockUp({});

    app.capture().onWindowCheckTimer();  // still notepad: nothing to change
    EXPECT_TRUE(platform.hotkeysFake.calls.empty());

    platform.windowsFake.foreground = kTerminal;
    {
        StateScope popupOpen(app.status(), AppState::Popup);
        app.capture().onWindowCheckTimer();  // not while busy
        EXPECT_TRUE(platform.hotkeysFake.calls.empty());
    }
    app.capture().onWindowCheckTimer();
    EXPECT_EQ(platform.hotkeysFake.calls, (Calls{"unregister 2", "register 2 4 45 ok"}));
    platform.inputFake.keysDown = {0x10, 0x2D};
    app.capture().fifoClipboard();
    EXPECT_EQ(platform.inputFake.keyEvents,
              (std::vector<FakeInput::KeyEventCall>{{0x2D, 0, KEY_FLAG_UP}, {0x2D, 0, 0}}));
}

}  // namespace
}  // namespace v3
