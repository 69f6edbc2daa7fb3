// Hotkeys of folders and data items: the popup on a folder, direct copies and direct pastes.
#include <set>

#include "PasteFixture.h"
#include "core/features/Messages.h"

namespace v3::test {
namespace {

constexpr std::pair<int, int> kCtrl{0x11, 0x1D};
constexpr int kKeyK = 0x4B;

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
std::vector<std::string> pasteLines(const std::string& text) {
    return std::vector<std::string>{"clip " + text} + chordLines({kCtrl}, 0x56, 0x1, 0x3);
}
std::vector<std::string> copyLines() { return std::vector<std::string>{"clip "} + chordLines({kCtrl}, 0x43, 0x1, 0x3); }

class FolderHotkeyTest : public PasteTest {
protected:
    FolderHotkeyTest() {
        app.state = STATE_IDLE;
        app.focusInfo = {};
        windows().foreground = kTarget;
        app.init.hotkeyPopupHitTime = 300;
    }
    // The item's hotkey, Ctrl+Alt+K (or a double tap of Ctrl with key 0), as the only one.
    void bind(TreeItem item, const char16_t* kind, int key = kKeyK) {
        const unsigned modifiers = key ? MODIFIER_CONTROL | MODIFIER_ALT : MODIFIER_CONTROL;
        app.additionalHotkeys = {AdditionalHotkey{modifiers, key, key == 0, item, 0, kind}};
    }
    std::vector<std::string> children(TreeItem parent) const {
        std::vector<std::string> titles;
        for (TreeItem at = control.childItem(parent); at; at = control.nextSiblingItem(at))
            titles.push_back(toUtf8(control.itemText(at)));
        return titles;
    }
    // The releases made after the user let go of Ctrl+Alt+K: the key, then Alt and Ctrl.
    static std::vector<std::string> releaseLines() { return {"key 4b 00 3", "key 12 38 3", "key 11 1d 3"}; }
};

TEST_F(FolderHotkeyTest, DoubleTapOpensThePopupOnTheSecondQuickTapOnly) {
    const TreeItem other = addItem(nullptr, u"other", u"x");
    const TreeItem folder = addFolder(u"F");
    control.selectItem(other);
    bind(folder, u"hotkey", 0);
    for (std::uint32_t tick : {5000u, 5400u}) {  // the second comes too late: a new first tap
        platform.clockFake.tick = tick;
        app.onAdditionalHotkey(0);
    }
    EXPECT_TRUE(popup.shown.empty());
    platform.clockFake.tick = 5600;
    app.onAdditionalHotkey(0);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].startItem, folder);
    EXPECT_TRUE(popup.shown[0].keepSelection);
    EXPECT_EQ(control.selectedItem(), folder);
    EXPECT_EQ(app.pendingSelectItem, other);
    EXPECT_EQ(app.state, STATE_POPUP);
}

TEST_F(FolderHotkeyTest, IndexOutsideTheListIsIgnored) {
    bind(addFolder(u"F"), u"hotkey");
    app.onAdditionalHotkey(1);
    app.onAdditionalHotkey(-1);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(FolderHotkeyTest, DirectPasteWaitsForTheHotkeyThenCopiesTheSelectionFirst) {
    const TreeItem item = addItem(nullptr, u"t", u"plain <vriloMACRO>[$SEL]");
    bind(item, u"hotkey");
    targetCopies(u"sel");
    input().keysDown = {0x11, 0x12, kKeyK};
    std::set<int> states;
    platform.clockFake.onSleep = [&] {
        input().keysDown.clear();
        states.insert(app.state);
    };
    app.onAdditionalHotkey(0);

    ASSERT_FALSE(sleeps().empty());
    EXPECT_EQ(sleeps().front(), 50u);
    EXPECT_EQ(journal.entries, releaseLines() + copyLines() + pasteLines("plain [sel]"));
    EXPECT_EQ(states, std::set<int>{STATE_BUSY});
    EXPECT_EQ(app.state, STATE_IDLE);
    EXPECT_EQ(app.focusInfo.focus, kTargetEdit);
}

TEST_F(FolderHotkeyTest, DirectPasteAlwaysCopiesEvenWithoutSel) {
    bind(addItem(nullptr, u"t", u"plain"), u"hotkey");
    app.onAdditionalHotkey(0);
    EXPECT_EQ(journal.entries, releaseLines() + copyLines() + pasteLines("plain"));
}

TEST_F(FolderHotkeyTest, DirectPasteMovesAndDeletesButLeavesTheCaret) {
    const TreeItem folder = addFolder(u"F", u"move=1");
    const TreeItem once = addItem(folder, u"once", u"b", KIND_ONETIME);
    const TreeItem kept = addItem(folder, u"kept", u"k");
    const TreeItem last = addItem(folder, u"last", u"l");
    control.selectItem(last);
    ASSERT_EQ(children(folder), (std::vector<std::string>{"last", "kept", "once"}));

    bind(once, u"hotkey");
    app.onAdditionalHotkey(0);
    EXPECT_EQ(children(folder), (std::vector<std::string>{"last", "kept"}));

    bind(kept, u"hotkey");
    app.onAdditionalHotkey(0);
    EXPECT_EQ(children(folder), (std::vector<std::string>{"kept", "last"}));
    EXPECT_EQ(control.selectedItem(), last);
}

TEST_F(FolderHotkeyTest, DirectCopyIntoAFolderTitlesTheNewItem) {
    struct Case {
        const char16_t* options;
        std::size_t titleLength;
    };
    const Case cases[] = {{u"", 32}, {u"titlelen=0", 32}, {u"titlelen=300", 32}, {u"titlelen=256", 256},
                          {u"titlelen=5", 5}};
    const Text selection(300, u'a');
    for (const Case& c : cases) {
        const TreeItem folder = addFolder(u"F", c.options);
        bind(folder, u"directcopykey");
        targetCopies(selection);
        app.onAdditionalHotkey(0);
        const DataEntry* added = app.tree->entryOf(control.childItem(folder));
        ASSERT_NE(added, nullptr) << toUtf8(c.options);
        EXPECT_EQ(added->data, selection);
        EXPECT_EQ(added->kind, KIND_PERMANENT);
        EXPECT_EQ(added->title.size(), c.titleLength) << toUtf8(c.options);
        EXPECT_EQ(app.state, STATE_IDLE);
    }
}

TEST_F(FolderHotkeyTest, DirectCopyWithNothingSelectedChangesNothing) {
    const TreeItem folder = addFolder(u"F");
    const TreeItem item = addItem(nullptr, u"t", u"old");
    bind(folder, u"directcopykey");
    app.onAdditionalHotkey(0);
    EXPECT_EQ(control.childItem(folder), nullptr);
    bind(item, u"directcopykey");
    app.onAdditionalHotkey(0);
    EXPECT_EQ(app.tree->entryOf(item)->data, u"old");
}

TEST_F(FolderHotkeyTest, DirectCopyIntoADataItemReplacesOnlyItsData) {
    const TreeItem item = addItem(nullptr, u"title", u"old");
    const DataEntry before = *app.tree->entryOf(item);
    bind(item, u"directcopykey");
    targetCopies(u"new text");
    app.onAdditionalHotkey(0);
    const DataEntry& after = *app.tree->entryOf(item);
    EXPECT_EQ(after.data, u"new text");
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_EQ(journal.entries, releaseLines() + copyLines());  // nothing pasted
}

}  // namespace
}  // namespace v3::test
