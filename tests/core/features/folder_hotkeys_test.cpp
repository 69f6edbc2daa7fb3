// Hotkeys of folders and data items: the popup on a folder, direct copies and direct pastes.
#include <set>

#include "PasteFixture.h"
#include "base/ResourceIds.h"
#include "core/data/DataTreeFixture.h"
#include "core/data/LaunchConsent.h"
#include "core/features/Messages.h"

namespace v3::test {
namespace {

// Ctrl as virtual-key code and scan code, the form in which chordLines takes a modifier.
constexpr std::pair<int, int> kCtrl{0x11, 0x1D};
constexpr int kKeyK = 0x4B;

// Joins expected journal parts in the order they must happen, as in releaseLines() + copyLines().
// The first list is taken by value, so the operand itself stays unchanged.
std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
// A paste shows in the journal as the clipboard write followed by the Ctrl+V chord.
std::vector<std::string> pasteLines(const std::string& text) {
    return std::vector<std::string>{"clip " + text} + chordLines({kCtrl}, 0x56, 0x1, 0x3);
}
// A copy begins with a clipboard write without text and only then sends Ctrl+C, so older clipboard
// text cannot pass for the selection.
std::vector<std::string> copyLines() { return std::vector<std::string>{"clip "} + chordLines({kCtrl}, 0x43, 0x1, 0x3); }

class FolderHotkeyTest : public PasteTest {
protected:
    FolderHotkeyTest() : PasteTest(false) {
        app.status().startDone();
        windows().foreground = kTarget;
        app.settings().hotkeyPopupHitTime = 300;
    }
    // The item's hotkey, Ctrl+Alt+K (or a double tap of Ctrl with key 0), as the only one.
    void bind(TreeItem item, const char16_t* kind, int key = kKeyK) {
        ASSERT_TRUE(key == kKeyK || key == 0);
        if (DataEntry* previous = app.data().tree()->entryOf(bound_)) previous->options = boundOptions_;
        DataEntry& entry = *app.data().tree()->entryOf(item);
        bound_ = item;
        boundOptions_ = entry.options.get();
        entry.options =
            boundOptions_ + (boundOptions_.empty() ? u"" : u"\n") + kind + (key ? u"=Ctrl+Alt+K" : u"=Ctrl*2");
        app.data().tree()->noteChange();  // as the edit dialog's change does
        app.hotkeys().registerAdditionalHotkeys();
        ASSERT_EQ(app.hotkeys().additionalHotkeys().size(), 1u);
    }
    std::vector<std::string> children(TreeItem parent) const {
        std::vector<std::string> titles;
        for (TreeItem at = control.childItem(parent); at; at = control.nextSiblingItem(at))
            titles.push_back(toUtf8(control.itemText(at)));
        return titles;
    }
    TreeItem bound_ = nullptr;
    Text boundOptions_;
    // The releases made after the user let go of Ctrl+Alt+K: the key, then Alt and Ctrl.
    static std::vector<std::string> releaseLines() { return {"key 4b 00 3", "key 12 38 3", "key 11 1d 3"}; }
};

TEST_F(FolderHotkeyTest, DoubleTapOpensThePopupOnTheSecondQuickTapOnly) {
    const TreeItem other = addItem(nullptr, u"other", u"x");
    const TreeItem folder = addFolder(u"F");
    // A selection other than the folder is needed to show that the popup moves it and remembers
    // the old one for later.
    control.selectItem(other);
    bind(folder, u"hotkey", 0);
    // With a limit of 300 ms, 5400 is 400 ms after 5000 and starts over; 5600 is then only 200 ms
    // after 5400 and opens the popup.
    for (std::uint32_t tick : {5000u, 5400u}) {  // the second comes too late: a new first tap
        platform.clockFake.tick = tick;
        app.hotkeys().onAdditionalHotkey(0);
    }
    EXPECT_TRUE(popup.shown.empty());
    platform.clockFake.tick = 5600;
    app.hotkeys().onAdditionalHotkey(0);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].startItem, folder);
    EXPECT_TRUE(popup.shown[0].keepSelection);
    EXPECT_EQ(control.selectedItem(), folder);
    EXPECT_EQ(app.popup().pendingSelectItem(), other);
    EXPECT_EQ(app.status().state(), AppState::Popup);
}

TEST_F(FolderHotkeyTest, IndexOutsideTheListIsIgnored) {
    bind(addFolder(u"F"), u"hotkey");
    app.hotkeys().onAdditionalHotkey(1);
    // With one hotkey bound, only index 0 is valid; the index just past the end and a negative one
    // must both do nothing.
    app.hotkeys().onAdditionalHotkey(-1);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(FolderHotkeyTest, DirectPasteWaitsForTheHotkeyThenCopiesTheSelectionFirst) {
    const TreeItem item = addItem(nullptr, u"t", u"plain <vriloMACRO>[$SEL]");
    bind(item, u"hotkey");
    targetCopies(u"sel");
    // The hotkey's own keys are still down when it is reported. The first sleep lets them go,
    // which stands for the user releasing them while the program waits.
    input().keysDown = {0x11, 0x12, kKeyK};
    std::set<AppState> states;
    platform.clockFake.onSleep = [&] {
        input().keysDown.clear();
        states.insert(app.status().state());
    };
    app.hotkeys().onAdditionalHotkey(0);

    ASSERT_FALSE(sleeps().empty());
    EXPECT_EQ(sleeps().front(), 50u);
    EXPECT_EQ(journal.entries, releaseLines() + copyLines() + pasteLines("plain [sel]"));
    // The state is sampled at each sleep, so a set holding only Busy shows that the program stayed
    // busy through all the waits.
    EXPECT_EQ(states, std::set<AppState>{AppState::Busy});
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(app.target().focusInfo().focus, kTargetEdit);
}

TEST_F(FolderHotkeyTest, DirectPasteAlwaysCopiesEvenWithoutSel) {
    bind(addItem(nullptr, u"t", u"plain"), u"hotkey");
    app.hotkeys().onAdditionalHotkey(0);
    // The copy step runs although the text does not use the selection, so the keys sent are the
    // same for either kind of text.
    EXPECT_EQ(journal.entries, releaseLines() + copyLines() + pasteLines("plain"));
}

TEST_F(FolderHotkeyTest, DirectPasteMovesAndDeletesButLeavesTheCaret) {
    const TreeItem folder = addFolder(u"F", u"move=1");
    const TreeItem once = addItem(folder, u"once", u"b", KIND_ONETIME);
    const TreeItem kept = addItem(folder, u"kept", u"k");
    const TreeItem last = addItem(folder, u"last", u"l");
    control.selectItem(last);
    // New items go to the top, so the order is the reverse of the calls above.
    ASSERT_EQ(children(folder), (std::vector<std::string>{"last", "kept", "once"}));

    bind(once, u"hotkey");
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(children(folder), (std::vector<std::string>{"last", "kept"}));

    bind(kept, u"hotkey");
    app.hotkeys().onAdditionalHotkey(0);
    // "move=1" puts the pasted item on top of its folder. The selection stays on "last", since a
    // direct paste does not go through the popup.
    EXPECT_EQ(children(folder), (std::vector<std::string>{"kept", "last"}));
    EXPECT_EQ(control.selectedItem(), last);
}

TEST_F(FolderHotkeyTest, ADirectPasteTheClipboardRefusesIsReportedAndCountsForNothing) {
    const TreeItem folder = addFolder(u"F", u"move=1");
    const TreeItem once = addItem(folder, u"once", u"b", KIND_ONETIME);
    addItem(folder, u"kept", u"k");
    bind(once, u"hotkey");
    // No retries and a clipboard that never opens: the paste fails at its first attempt.
    app.settings().clipboardRetryTimes = 0;
    platform.clipboardFake.failingOpens = -1;
    app.hotkeys().onAdditionalHotkey(0);
    // A successful paste would have deleted the one-time item, and "move=1" would have moved it
    // up. Both must wait for success, or the user would lose a text that was never pasted.
    EXPECT_EQ(children(folder), (std::vector<std::string>{"kept", "once"}));  // neither moved nor deleted
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#62565");
}

TEST_F(FolderHotkeyTest, ADirectPasteByMessageGivesTheTargetEachPieceBeforeThePutBack) {
    pasteByMessageIntoNotepad();
    app.settings().clipboardPutBackAfterPasting = true;
    clipboard().text = u"old";
    bind(addItem(nullptr, u"item", u"one<vriloMACRO_KEY>TAB</vriloMACRO_KEY>two"), u"hotkey");
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(pastedByTarget(), (std::vector<Text>{u"one", u"two"}));
    EXPECT_EQ(clipboard().text, Text(u"old"));
}

TEST_F(FolderHotkeyTest, DirectCopyIntoAFolderTitlesTheNewItem) {
    struct Case {
        const char16_t* options;
        std::size_t titleLength;
    };
    const Case cases[] = {
        {u"", 32}, {u"titlelen=0", 32}, {u"titlelen=300", 32}, {u"titlelen=256", 256}, {u"titlelen=5", 5}};
    const Text selection(300, u'a');
    for (const Case& c : cases) {
        const TreeItem folder = addFolder(u"F", c.options);
        bind(folder, u"directcopykey");
        targetCopies(selection);
        app.hotkeys().onAdditionalHotkey(0);
        const DataEntry* added = app.data().tree()->entryOf(control.childItem(folder));
        ASSERT_NE(added, nullptr) << toUtf8(c.options);
        EXPECT_EQ(added->data, selection);
        EXPECT_EQ(added->kind, KIND_PERMANENT);
        EXPECT_EQ(added->title.size(), c.titleLength) << toUtf8(c.options);
        EXPECT_EQ(app.status().state(), AppState::Idle);
    }
}

TEST_F(FolderHotkeyTest, DirectCopyDeeperThanTheFilesKeepIsRefused) {
    CVrilo3Tree& tree = *app.data().tree();
    loadTree(tree, deepestChain({record(KIND_FOLDER, 5001, 1000, u"last")}));  // "last" lies inside 1,000 folders
    const TreeItem last = itemWithTitle(tree, u"last");
    bind(last, u"directcopykey");
    targetCopies(u"selected");
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(control.childItem(last), nullptr);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#" + fromAscii(std::to_string(IDS_TOO_DEEP_HERE)));

    const TreeItem a1000 = itemWithTitle(tree, u"a1000");  // its items lie inside 1,000: kept
    bind(a1000, u"directcopykey");
    targetCopies(u"selected");
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(children(a1000), (std::vector<std::string>{"selected", "deepest", "last"}));
    EXPECT_EQ(platform.dialogsFake.messages.size(), 1u);
}

TEST_F(FolderHotkeyTest, DirectCopyWithNothingSelectedChangesNothing) {
    const TreeItem folder = addFolder(u"F");
    const TreeItem item = addItem(nullptr, u"t", u"old");
    bind(folder, u"directcopykey");
    // No targetCopies was called, so Ctrl+C yields no text. That must neither add an empty item to
    // a folder nor, below, overwrite an item's data.
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(control.childItem(folder), nullptr);
    bind(item, u"directcopykey");
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(app.data().tree()->entryOf(item)->data, u"old");
}

TEST_F(FolderHotkeyTest, DirectCopyIntoADataItemReplacesOnlyItsData) {
    const TreeItem item = addItem(nullptr, u"title", u"old");
    // A copy, not a reference: it has to keep the old values while the entry itself changes.
    const DataEntry before = *app.data().tree()->entryOf(item);
    bind(item, u"directcopykey");
    targetCopies(u"new text");
    app.hotkeys().onAdditionalHotkey(0);
    const DataEntry& after = *app.data().tree()->entryOf(item);
    EXPECT_EQ(after.data, u"new text");
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_EQ(journal.entries, releaseLines() + copyLines());  // nothing pasted
}

// A password manager's text on the clipboard when an item's hotkey pastes: it goes back
// with its marks, as after a paste from the popup.
TEST_F(FolderHotkeyTest, DirectPastePutsAPrivateClipboardBackWithItsMarks) {
    app.settings().clipboardPutBackAfterPasting = true;
    bind(addItem(nullptr, u"t", u"plain"), u"hotkey");
    clipboard().text = u"hunter2";
    clipboard().registeredFormats = {{u"Clipboard Viewer Ignore", {}}};
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_EQ(journal.entries,
              releaseLines() + copyLines() + pasteLines("plain") + std::vector<std::string>{"clip hunter2"});
    EXPECT_EQ(clipboard().registeredFormats,
              (FakeClipboard::Formats{{u"ExcludeClipboardContentFromMonitorProcessing", 0},
                                      {u"Clipboard Viewer Ignore", 0},
                                      {u"CanIncludeInClipboardHistory", 0},
                                      {u"CanUploadToCloudClipboard", 0}}));
}

// A direct copy stores the selection for good: a copy its program marked private is kept
// only when the user says so.
TEST_F(FolderHotkeyTest, DirectCopyOfAPrivateSelectionAsksBeforeStoringIt) {
    struct Case {
        bool intoFolder;
        MessageResult answer;
        bool stored;
    };
    const Case cases[] = {{true, MessageResult::Yes, true},
                          {true, MessageResult::No, false},
                          {false, MessageResult::Yes, true},
                          {false, MessageResult::No, false}};
    for (const Case& c : cases) {
        const TreeItem folder = addFolder(u"F");
        const TreeItem item = addItem(nullptr, u"item", u"old");
        bind(c.intoFolder ? folder : item, u"directcopykey");
        targetCopies(u"s3cret", {{u"CanIncludeInClipboardHistory", 0}});
        platform.dialogsFake.messages.clear();
        platform.dialogsFake.messageAnswers = {c.answer};
        app.hotkeys().onAdditionalHotkey(0);
        ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
        EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#62405");
        EXPECT_EQ(platform.dialogsFake.messages[0].buttons, MessageButtons::YesNo);
        const DataEntry* added = app.data().tree()->entryOf(control.childItem(folder));
        const Text& itemData = app.data().tree()->entryOf(item)->data;
        if (c.intoFolder) EXPECT_EQ(added ? added->data : Text(), c.stored ? u"s3cret" : u"");
        else EXPECT_EQ(itemData, c.stored ? u"s3cret" : u"old");
        EXPECT_EQ(app.status().state(), AppState::Idle);
    }
    // A plain copy is stored without a question.
    const TreeItem folder = addFolder(u"G");
    bind(folder, u"directcopykey");
    targetCopies(u"plain");
    platform.dialogsFake.messages.clear();
    app.hotkeys().onAdditionalHotkey(0);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    ASSERT_NE(control.childItem(folder), nullptr);
}

// A selection can come from anywhere: a command in it asks before its first run.
TEST_F(FolderHotkeyTest, ADirectlyCopiedCommandAsksBeforeItRuns) {
    const TreeItem folder = addFolder(u"F");
    const TreeItem item = addItem(nullptr, u"title", u"old");
    const Text command = u"<vriloMACRO>$SHELL<calc>$SHELL</vriloMACRO>";
    for (const TreeItem into : {folder, item}) {
        bind(into, u"directcopykey");
        targetCopies(command);
        app.hotkeys().onAdditionalHotkey(0);
    }
    EXPECT_TRUE(asksBeforeLaunch(*app.data().tree()->entryOf(control.childItem(folder))));
    EXPECT_TRUE(asksBeforeLaunch(*app.data().tree()->entryOf(item)));
    EXPECT_EQ(app.data().tree()->entryOf(item)->icon, ICON_SHELL);
}

}  // namespace
}  // namespace v3::test
