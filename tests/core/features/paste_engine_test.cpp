// From the closed popup to the pasted text: what is pasted, copied, kept and deleted.
#include <algorithm>

#include "PasteFixture.h"
#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "core/keys/PasteKeys.h"
#include "support/RecordingLog.h"

namespace v3::test {
namespace {

constexpr std::pair<int, int> kCtrl{0x11, 0x1D};

std::vector<std::string> pasteLines(const std::string& text) {
    std::vector<std::string> lines{"clip " + text};
    for (const std::string& line : chordLines({kCtrl}, 0x56, 0x1, 0x3)) lines.push_back(line);
    return lines;
}
std::vector<std::string> copyLines() {
    std::vector<std::string> lines{"clip "};
    for (const std::string& line : chordLines({kCtrl}, 0x43, 0x1, 0x3)) lines.push_back(line);
    return lines;
}
std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class PasteEngineTest : public PasteTest {
protected:
    PasteEngineTest() { input().trackSyntheticKeys = true; }
    // The keys the user still holds are released at the first wait.
    void userReleasesKeysAtFirstWait() {
        platform.clockFake.onSleep = [this] { input().keysDown.clear(); };
    }
    bool toldElevated() const {
        for (const auto& shown : platform.dialogsFake.messages)
            if (shown.text == u"elevated") return true;
        return false;
    }
    std::vector<std::string> children(TreeItem parent) const {
        std::vector<std::string> titles;
        for (TreeItem at = control.childItem(parent); at; at = control.nextSiblingItem(at))
            titles.push_back(toUtf8(control.itemText(at)));
        return titles;
    }
};

TEST_F(PasteEngineTest, ChosenItemIsPastedIntoTheTargetAndTheProgramIsIdleAgain) {
    clipboard().text = u"before";
    const TreeItem item = addItem(nullptr, u"Greeting", u"Hello\r\nworld \u65E5\u672C");
    choose(item);
    app.popup().closeTreeWindow(CloseReason::Chosen);

    EXPECT_EQ(popup.hides, 1);
    EXPECT_EQ(journal.entries, pasteLines("Hello\r\nworld \u65E5\u672C"));  // no copy without "$SEL"
    EXPECT_EQ(windows().foreground, kTarget);
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(app.paste().keyEventWindow(), kTarget);
    EXPECT_EQ(control.childItem(TreeItem::Root), item);  // permanent, no "move": stays as it was
}

TEST_F(PasteEngineTest, OldClipboardIsPutBackOnlyWhenSetAndPresent) {
    struct Case {
        bool putBack;
        std::optional<Text> before;
        std::vector<Text> writes;
    };
    const Case cases[] = {
        {true, Text(u"old"), {u"new", u"old"}},
        {true, std::nullopt, {u"new"}},  // nothing to put back: the pasted text stays
        {true, Text(u""), {u"new"}},
        {false, Text(u"old"), {u"new"}},
    };
    for (const Case& c : cases) {
        app.settings().clipboardPutBackAfterPasting = c.putBack;
        clipboard().text = c.before;
        clipboard().writes.clear();
        app.popup().enterPopupMode();
        choose(addItem(nullptr, u"t", u"new"));
        app.popup().closeTreeWindow(CloseReason::Chosen);
        EXPECT_EQ(clipboard().writes, c.writes) << c.putBack << " " << (c.before ? toUtf8(*c.before) : "none");
    }
}

TEST_F(PasteEngineTest, WaitsForTheChoosingKeysThenForTheTargetBeforeTheFirstKeystroke) {
    input().keysDown = {vk::kReturn, vk::kMenu};
    userReleasesKeysAtFirstWait();
    windows().refuseForeground = true;  // the target comes back by itself, a little later
    int polls = 0;
    platform.clockFake.onSleep = [&] {
        input().keysDown.clear();
        if (++polls == 4) windows().foreground = kTarget;
    };
    choose(addItem(nullptr, u"t", u"text"));
    app.popup().closeTreeWindow(CloseReason::Chosen);

    ASSERT_GE(sleeps().size(), 4u);
    EXPECT_EQ(sleeps()[0], 50u);  // the key-release poll
    EXPECT_EQ(sleeps()[1], 10u);  // then the focus poll, until the target is in front
    EXPECT_EQ(sleeps()[3], 10u);
    EXPECT_EQ(journal.entries, pasteLines("text"));
}

TEST_F(PasteEngineTest, TargetFocusWaitIsBoundedAndNeedsTheControlFocused) {
    windows().foreground = kTarget;
    windows().guiInfo[kTargetThread].focus = 0x555;  // another control of the target
    EXPECT_FALSE(app.target().waitForTargetFocus());
    std::uint32_t waited = 0;
    for (std::uint32_t ms : sleeps()) waited += ms;
    EXPECT_GE(waited, TARGET_FOCUS_WAIT_MS);
    EXPECT_LE(waited, TARGET_FOCUS_WAIT_MS + TARGET_FOCUS_POLL_MS);

    sleeps().clear();
    windows().guiInfo[kTargetThread].focus = kTargetEdit;
    EXPECT_TRUE(app.target().waitForTargetFocus());
    EXPECT_TRUE(sleeps().empty());
}

TEST_F(PasteEngineTest, TargetLeftInMenuModeHasItsMenuEndedBeforeTheKeys) {
    windows().foreground = kTarget;
    windows().guiInfo[kTargetThread].inMenuMode = true;
    platform.clockFake.onSleep = [this] {
        for (const auto& sent : windows().sent)
            if (sent.message == msg::kCancelMode) windows().guiInfo[kTargetThread].inMenuMode = false;
    };
    EXPECT_TRUE(app.target().waitForTargetFocus());
    EXPECT_EQ(windows().sent, (std::vector<FakeWindows::Message>{{kTarget, msg::kCancelMode, 0, 0}}));
}

TEST_F(PasteEngineTest, ShiftHeldPutsTheTextOnTheClipboardOnly) {
    clipboard().text = u"before";
    app.settings().clipboardPutBackAfterPasting = true;
    const TreeItem folder = addFolder(u"Folder", u"move=1");
    const TreeItem once = addItem(folder, u"Once", u"one time", KIND_ONETIME);
    addItem(folder, u"First", u"first");
    choose(once);
    input().keysDown = {vk::kShift};
    userReleasesKeysAtFirstWait();
    app.popup().closeTreeWindow(CloseReason::Chosen);

    EXPECT_TRUE(input().keyEvents.empty());
    EXPECT_EQ(clipboard().text, u"one time");
    EXPECT_EQ(children(folder), (std::vector<std::string>{"First", "Once"}));  // neither moved nor deleted
    EXPECT_EQ(app.status().state(), AppState::Idle);
}

TEST_F(PasteEngineTest, ShiftLetGoOnceThePopupHidCountsAsHeld) {
    input().keysDown = {vk::kShift};
    popup.onHide = [this] { input().keysDown.clear(); };
    choose(addItem(nullptr, u"t", u"clipboard only"));
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_TRUE(input().keyEvents.empty());
    EXPECT_EQ(clipboard().text, u"clipboard only");
}

TEST_F(PasteEngineTest, ShiftHeldWithTheChoosingKeyCountsAsHeld) {
    input().threadKeysDown = {vk::kShift, vk::kReturn};  // the async state already shows them up
    choose(addItem(nullptr, u"t", u"clipboard only"));
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_TRUE(input().keyEvents.empty());
    EXPECT_EQ(clipboard().text, u"clipboard only");
}

TEST_F(PasteEngineTest, SelectionIsCopiedOnlyForTextsThatUseIt) {
    targetCopies(u"picked");
    choose(addItem(nullptr, u"t", u"[$SEL]"));
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(journal.entries, copyLines() + pasteLines("[$SEL]"));
}

TEST_F(PasteEngineTest, MarkedItemsArePastedInMarkingOrderAfterOneCopy) {
    const TreeItem a = addItem(nullptr, u"A", u"alpha");
    const TreeItem folder = addFolder(u"Folder");
    const TreeItem b = addItem(nullptr, u"B", u"beta", KIND_ONETIME);
    for (const TreeItem item : {b, folder, a}) app.data().tree()->setMark(item, true);
    choose(a);
    app.popup().closeTreeWindow(CloseReason::Chosen);

    EXPECT_EQ(journal.entries, copyLines() + pasteLines("beta") + pasteLines("alpha"));
    EXPECT_TRUE(app.data().tree()->markedItems().empty());
    EXPECT_NE(app.data().tree()->entryOf(b), nullptr);  // not the last item: one-time items stay
}

TEST_F(PasteEngineTest, MoveBringsTheItemToTheTopAndTheCaretFollows) {
    const TreeItem folder = addFolder(u"Folder", u"move=yes");
    choose(addItem(folder, u"Second", u"second"));
    addItem(folder, u"First", u"first");
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(children(folder), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(control.selectedItem(), control.childItem(folder));
}

TEST_F(PasteEngineTest, OneTimeItemInAMovingFolderIsPastedThenDeleted) {
    const TreeItem folder = addFolder(u"Folder", u"move=1");
    const TreeItem once = addItem(folder, u"Once", u"one time", KIND_ONETIME);
    addItem(folder, u"First", u"first");
    // Opened on the folder by its hotkey: the caret item would come back afterwards.
    windows().foreground = kTarget;
    app.popup().closeTreeWindow(CloseReason::Cancelled);  // the fixture's popup: this one opens anew
    control.selectItem(once);
    app.popup().openOnFolder(folder);
    ASSERT_EQ(app.popup().pendingSelectItem(), once);
    choose(once);
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(journal.entries, pasteLines("one time"));
    EXPECT_EQ(children(folder), std::vector<std::string>{"First"});
    EXPECT_EQ(app.popup().pendingSelectItem(), nullptr);
}

// The clipboard held by another program beyond the retries: the paste key would paste
// whatever is there, so none is sent; the user is told and the choice counts for nothing.
TEST_F(PasteEngineTest, AClipboardThatStaysLockedGivesAMessageAndCountsNothing) {
    const TreeItem folder = addFolder(u"Folder", u"move=1");
    addItem(folder, u"First", u"first");
    const TreeItem once = addItem(folder, u"Once", u"one time", KIND_ONETIME);
    choose(once);
    app.settings().clipboardRetryTimes = 2;
    clipboard().failingOpens = -1;
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_TRUE(journal.entries.empty());  // no paste key, no clipboard write
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#62565");
    EXPECT_EQ(children(folder), (std::vector<std::string>{"Once", "First"}));  // neither moved nor deleted
    EXPECT_EQ(app.status().state(), AppState::Idle);

    clipboard().failingOpens = 0;  // free again: the next choice pastes as usual
    choose(app.data().tree()->control().childItem(folder));
    app.popup().enterPopupMode();
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(journal.entries, pasteLines("one time"));
    EXPECT_EQ(platform.dialogsFake.messages.size(), 1u);
}

// A target reads the clipboard only when it gets round to the paste: as it handles the paste
// message, or, busy, well after the paste keys. It must have read the item before the
// clipboard changes again, for the next piece or the put-back.
TEST_F(PasteEngineTest, TheTargetHasReadEachPieceBeforeTheClipboardChangesAgain) {
    struct Case {
        bool putBack;
        const char16_t* data;
        std::vector<Text> pasted;
    };
    const Case cases[] = {
        {true, u"item", {u"item"}},  // then the old text goes back
        {false, u"first<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>second", {u"first", u"second"}},  // the next piece follows
        {true, u"first<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>second", {u"first", u"second"}},
        // The target asks during the chord's delay: the sleep answers it.
        {false, u"first<vriloMACRO_KEY>ENTER;1;3000</vriloMACRO_KEY>second", {u"first", u"second"}},
    };
    clipboard().offersText = true;
    clipboard().targetReadsAfterMs = 400;  // the paste delay is 50 ms
    for (const bool byMessage : {false, true}) {
        if (byMessage) pasteByMessageIntoNotepad();
        for (const Case& c : cases) {
            app.settings().clipboardPutBackAfterPasting = c.putBack;
            clipboard().text = u"old";
            clipboard().readByTarget.clear();
            app.popup().enterPopupMode();
            choose(addItem(nullptr, u"t", c.data));
            app.popup().closeTreeWindow(CloseReason::Chosen);
            // The last piece pasted by keys is read once the program is back at its messages.
            platform.clockFake.sleepMs(OFFER_READ_WAIT_MAX_MS);
            const std::vector<Text> pasted = byMessage ? pastedByTarget() : clipboard().readByTarget;
            EXPECT_EQ(pasted, c.pasted) << byMessage << c.putBack << " " << toUtf8(c.data);
            EXPECT_EQ(clipboard().text, c.putBack ? Text(u"old") : Text(u"second"));
            EXPECT_TRUE(platform.dialogsFake.messages.empty()) << byMessage << " " << toUtf8(c.data);
        }
    }
}

// A pasted text the target never read is still on the clipboard after the program ended.
TEST_F(PasteEngineTest, ExitHandsOverAPastedTextNoProgramHasRead) {
    clipboard().offersText = true;
    choose(addItem(nullptr, u"t", u"pasted"));
    app.popup().closeTreeWindow(CloseReason::Chosen);
    ASSERT_TRUE(clipboard().offerWaiting());
    app.OnExit();
    EXPECT_FALSE(clipboard().offerWaiting());
    EXPECT_EQ(std::count(clipboard().calls.begin(), clipboard().calls.end(), "hand-over"), 1);
    EXPECT_EQ(clipboard().text, u"pasted");
}

// A target that does not answer may read the clipboard after it changed: no paste is
// counted, and the user is told.
TEST_F(PasteEngineTest, ATargetThatDoesNotAnswerThePasteMessageIsReportedAndCountsForNothing) {
    pasteByMessageIntoNotepad();
    windows().hung.insert(kTargetEdit);
    const TreeItem folder = addFolder(u"Folder", u"move=1");
    addItem(folder, u"First", u"first");
    const TreeItem once = addItem(folder, u"Once", u"one time", KIND_ONETIME);
    choose(once);
    app.popup().closeTreeWindow(CloseReason::Chosen);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#62720");
    EXPECT_EQ(children(folder), (std::vector<std::string>{"Once", "First"}));  // neither moved nor deleted
    EXPECT_EQ(app.status().state(), AppState::Idle);
}

TEST_F(PasteEngineTest, MoveOffOnANearerFolderWins) {
    const TreeItem outer = addFolder(u"Outer", u"move=1");
    DataEntry inner;
    inner.kind = KIND_FOLDER;
    inner.title = u"Inner";
    inner.options = u"move=0";
    const TreeItem innerItem = app.data().tree()->AddData(outer, inner, true);
    choose(addItem(innerItem, u"Second", u"second"));
    addItem(innerItem, u"First", u"first");
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(children(innerItem), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(PasteEngineTest, TargetWithHigherRightsGetsTheTextOnTheClipboardAndAMessage) {
    input().windowIntegrity[kTarget] = INTEGRITY_HIGH;
    platform.systemFake.strings[IDS_PASTE_TARGET_ELEVATED] = u"elevated";
    clipboard().text = u"before";
    app.settings().clipboardPutBackAfterPasting = true;
    const TreeItem chosen = addItem(nullptr, u"t", u"[$SEL] text", KIND_ONETIME);
    choose(chosen);
    app.popup().closeTreeWindow(CloseReason::Chosen);

    EXPECT_TRUE(input().keyEvents.empty());  // neither copy nor paste keys
    EXPECT_EQ(clipboard().text, u"[$SEL] text");
    EXPECT_TRUE(toldElevated());
    EXPECT_EQ(control.childItem(TreeItem::Root), chosen);  // the one-time item stays

    // With Shift the user asked for the clipboard only: nothing to tell.
    platform.dialogsFake.messages.clear();
    input().keysDown = {vk::kShift};
    userReleasesKeysAtFirstWait();
    app.popup().enterPopupMode();
    choose(chosen);
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_FALSE(toldElevated());
    EXPECT_TRUE(input().keyEvents.empty());
}

TEST_F(PasteEngineTest, UnknownOrEqualRightsPasteAsUsual) {
    for (const auto& [theirs, ours] :
         {std::pair<std::optional<std::uint32_t>, std::optional<std::uint32_t>>{INTEGRITY_MEDIUM, INTEGRITY_MEDIUM},
          {std::nullopt, INTEGRITY_MEDIUM},
          {INTEGRITY_HIGH, std::nullopt},
          {INTEGRITY_MEDIUM, INTEGRITY_HIGH}}) {
        if (theirs) input().windowIntegrity[kTarget] = *theirs;
        else input().windowIntegrity.erase(kTarget);
        input().ownIntegrity = ours;
        EXPECT_FALSE(app.target().targetRefusesInput(kTarget));
    }
}

constexpr WindowHandle kOtherProgram = 0x200;

TEST_F(PasteEngineTest, CancelSendsNothingAndEndsThePopupState) {
    clipboard().text = u"before";
    app.settings().windowCheckInterval = 300;
    app.capture().toggleStockMode();
    choose(addItem(nullptr, u"t", u"text"));
    clipboard().calls.clear();
    windows().foreground = kOtherProgram;
    app.popup().closeTreeWindow(CloseReason::Cancelled);
    EXPECT_TRUE(input().keyEvents.empty());
    EXPECT_TRUE(clipboard().calls.empty());
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(popup.hides, 1);
    EXPECT_EQ(platform.timersFake.running.at({frame.window, TIMER_WINDOW_CHECK}), 300u);
    // Another program came to the front meanwhile: it keeps the focus.
    EXPECT_TRUE(windows().callsNamed({"setForegroundWindow"}).empty());
}

TEST_F(PasteEngineTest, CancelGivesTheFocusBackUnlessAnotherProgramCameToTheFront) {
    // The target still in front, or the popup itself (Esc): whatever window the system
    // brings forward as the popup hides, the target gets the focus back.
    for (const WindowHandle front : {kTarget, popup.handle()}) {
        windows().foreground = front;
        windows().calls.clear();
        app.popup().enterPopupMode();
        app.popup().closeTreeWindow(CloseReason::Cancelled);
        EXPECT_FALSE(windows().callsNamed({"setForegroundWindow"}).empty()) << front;
        EXPECT_TRUE(input().keyEvents.empty());
    }
}

// Hiding the active popup would have the system activate whatever window is next in line,
// whose late activation could take the foreground (and the paste keys) from the target.
TEST_F(PasteEngineTest, TheTargetIsInFrontBeforeThePopupHides) {
    for (const CloseReason how : {CloseReason::Chosen, CloseReason::Cancelled}) {
        if (how == CloseReason::Chosen) choose(addItem(nullptr, u"t", u"text"));
        app.popup().enterPopupMode();
        windows().foreground = popup.handle();
        WindowHandle frontAtHide = 0;
        popup.onHide = [&] { frontAtHide = windows().foreground; };
        app.popup().closeTreeWindow(how);
        EXPECT_EQ(frontAtHide, kTarget) << static_cast<int>(how);
    }
}

// The popup took the release of the hotkey's Alt: the target, which saw it go down, sees it
// go up (after a masking key, so its menu bar stays closed) before the paste keys; not while
// the user still holds it.
TEST_F(PasteEngineTest, TargetSeesTheHotkeysAltGoUpBeforeThePasteKeys) {
    const std::vector<FakeInput::KeyEventCall> altUp{{0xE8, 0, 0}, {0xE8, 0, KEY_FLAG_UP}, {vk::kMenu, 0, KEY_FLAG_UP}};
    const TreeItem item = addItem(nullptr, u"t", u"text");
    for (const bool altHeld : {false, true}) {
        input().keyEvents.clear();
        input().keysDown.clear();
        if (altHeld) input().keysDown.insert(vk::kMenu);
        app.popup().enterPopupMode();
        app.target().noteHeldModifiers(MODIFIER_ALT);
        choose(item);
        app.popup().closeTreeWindow(CloseReason::Chosen);
        const auto& events = input().keyEvents;
        const std::size_t released = altHeld ? 0 : altUp.size();
        ASSERT_GT(events.size(), released);
        EXPECT_EQ(std::vector<FakeInput::KeyEventCall>(events.begin(), events.begin() + released),
                  altHeld ? std::vector<FakeInput::KeyEventCall>{} : altUp);
        EXPECT_EQ(events[released].virtualKey, vk::kControl) << altHeld;  // then the paste chord
    }
    // A cancel leaves the keys alone: the user may still hold the hotkey.
    input().keyEvents.clear();
    app.popup().enterPopupMode();
    app.target().noteHeldModifiers(MODIFIER_ALT);
    windows().foreground = kTarget;
    app.popup().closeTreeWindow(CloseReason::Cancelled);
    EXPECT_TRUE(input().keyEvents.empty());
    // Nothing is left to release at the next choice either.
    app.popup().enterPopupMode();
    choose(item);
    app.popup().closeTreeWindow(CloseReason::Chosen);
    ASSERT_FALSE(input().keyEvents.empty());
    EXPECT_EQ(input().keyEvents.front().virtualKey, vk::kControl);
}

// The log of a paste names its texts by length and tag only: the item's title and text,
// the selection, the old clipboard and what was pasted.
TEST_F(PasteEngineTest, APasteIsLoggedWithoutItsTexts) {
    app.settings().clipboardPutBackAfterPasting = true;
    clipboard().text = u"Bobclip";
    targetCopies(u"Alice");
    const TreeItem once = addItem(nullptr, u"Greeting", u"Dear <vriloMACRO>$SEL and $CLIP", KIND_ONETIME);
    const TreeItem marked = addItem(nullptr, u"Farewell", u"Yours");
    RecordingLog log;
    for (const bool marks : {false, true}) {
        if (marks) app.data().tree()->setMark(marked, true);
        choose(marks ? marked : once);
        app.popup().closeTreeWindow(CloseReason::Chosen);
    }
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "clip Dear Alice and Bobclip"),
              journal.entries.end());
    EXPECT_TRUE(log.mentions(u"pasteData"));
    EXPECT_TRUE(log.mentions(u"DeleteData"));
    for (const char16_t* text : {u"Greeting", u"Farewell", u"Dear", u"Yours", u"Alice", u"Bobclip"})
        EXPECT_FALSE(log.mentions(text)) << toUtf8(text);
}

}  // namespace
}  // namespace v3::test
