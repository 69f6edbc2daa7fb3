// From the closed popup to text in the target window: the choice is delivered item by
// item, expanded, pasted, and the folder options applied.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/PasteKeys.h"
#include "core/features/Vrilo3App.h"
#include "core/data/DataOptions.h"

namespace v3 {

namespace {

constexpr int TREE_CLOSE_CHOSEN = 1;

// The keys the user pressed to choose: a paste sent while one is still down would be
// read by the target as another chord.
constexpr int kChoosingKeys[] = {vk::kMenu, vk::kControl, vk::kShift, vk::kReturn};

void waitForChoosingKeysReleased(Platform& platform) {
    Input& input = platform.input();
    auto anyDown = [&] {
        for (int key : kChoosingKeys)
            if (input.isKeyDown(key)) return true;
        return false;
    };
    for (std::uint32_t waited = 0; anyDown() && waited < KEY_RELEASE_WAIT_MAX_MS; waited += KEY_RELEASE_POLL_MS)
        platform.clock().sleepMs(KEY_RELEASE_POLL_MS);
}

void warnTargetElevated(Platform& platform, WindowHandle owner) {
    System& system = platform.system();
    platform.dialogs().messageBox(owner, system.loadString(IDS_PASTE_TARGET_ELEVATED), system.loadString(IDS_APP_TITLE),
                                  MessageButtons::Ok, MessageIcon::Warning);
}

bool usesSelection(const DataEntry& entry) { return entry.data.find(u"$SEL") != Text::npos; }

}  // namespace

void CVrilo3App::closeTreeWindow(int how) {
    // With the popup (or the frame) in front no other program has come forward: the target
    // gets the focus back whichever window the system brings forward as the popup hides
    // (Wine may pick the taskbar).
    const WindowHandle front = platform_.windows().foregroundWindow();
    const bool oursInFront =
        front && ((treeDialog && front == treeDialog->handle()) || (mainFrame && front == mainFrame->handle()));
    // Shift down now, or down with the key that chose: some systems (Wine) do not show
    // another program's synthesised Shift in the asynchronous state. Read while the popup
    // still shows: once it is gone the user (or a test) may let go of Shift, and the
    // system hands the keyboard state to the next window.
    Input& input = platform_.input();
    const bool paste = !input.isKeyDown(vk::kShift) && !input.wasKeyDownForThread(vk::kShift);
    if (treeDialog) treeDialog->hide();
    V3_LOG(u"closeTreeWindow %d", how);

    if (how == TREE_CLOSE_CHOSEN) {
        const CClipBoard::OwnChanges pasting(clipBoard);
        Text oldClipboard;
        oldClipboardPrivate = clipBoard.isContentPrivate();
        clipBoard.getClipboardText(oldClipboard);
        setAppendKeyInit(focusInfo.active, currentKeyEvent);
        waitForChoosingKeysReleased(platform_);
        setFocusInfo();
        V3_LOG(u"setFocusInfo active:%016X focus:%016X", logHandle(focusInfo.active), logHandle(focusInfo.focus));
        // Windows drops our keystrokes to a program with higher rights: the text then only
        // goes to the clipboard, and the user is told so instead of seeing nothing happen.
        const bool blocked = targetRefusesInput(focusInfo.active);
        if (!blocked) {
            waitForTargetFocus();
            releaseModifiersTargetSawDown();
        }
        pasteFailed = false;
        deliverChoice(oldClipboard, paste && !blocked, !blocked);
        if (blocked && paste) warnTargetElevated(platform_, mainFrame ? mainFrame->handle() : 0);
        if (pasteFailed) showMessage(IDS_PASTE_NOT_MADE, MessageIcon::Warning);
    } else if (oursInFront || platform_.windows().foregroundWindow() == focusInfo.active) {
        setFocusInfo();
    }
    targetHeldModifiers = 0;

    if (pendingSelectItem) {
        tree->control().selectItem(pendingSelectItem);
        pendingSelectItem = nullptr;
    }
    saveData();
    init.writeStateData();
    if (stockMode) startWindowCheckTimer();
    registerAdditionalHotkeys();
    if (treeDialog && treeDialog->multiSelectUsed()) {
        rebuildTreeView();
        setFocusInfo();
    }
    state = STATE_IDLE;
}

void CVrilo3App::deliverChoice(const Text& oldClipboard, bool paste, bool mayCopy) {
    if (!tree->markedItems.empty()) {
        const Text selection = mayCopy ? GetSelectedText() : Text();
        V3_LOG(u"closeTreeWindow sel:%s clip:%s", selection, oldClipboardForLog(oldClipboard));
        // The list may change while items are delivered: walk a copy, in marking order.
        const std::vector<TreeItem> marked = tree->markedItems;
        for (TreeItem item : marked) {
            DataEntry* entry = tree->entryOf(item);
            if (!entry || !entry->isData()) continue;
            V3_LOG(u"closeTreeWindow check paste %s", entry->title);
            playItem(item, entry, oldClipboard, selection, paste, false);
        }
        tree->markedItems.clear();
        return;
    }
    DataEntry* chosen = treeDialog ? treeDialog->chosenEntry() : nullptr;
    if (!chosen) return;
    const Text selection = mayCopy && usesSelection(*chosen) ? GetSelectedText() : Text();
    V3_LOG(u"closeTreeWindow sel:%s clip:%s title:%s", selection, oldClipboardForLog(oldClipboard), chosen->title);
    playData(chosen, oldClipboard, selection, paste, true);
}

TextView CVrilo3App::oldClipboardForLog(TextView oldClipboard) const {
    return oldClipboardPrivate ? TextView(u"****") : oldClipboard;
}

void CVrilo3App::playData(DataEntry* entry, const Text& oldClipboard, const Text& selection, bool paste, bool last) {
    playItem(tree->control().selectedItem(), entry, oldClipboard, selection, paste, last);
}

void CVrilo3App::playItem(TreeItem item, DataEntry* entry, const Text& oldClipboard, const Text& selection, bool paste,
                          bool last) {
    if (!entry) return;
    // Kept marked, so that text from the selection or the clipboard is never read as a key-press block.
    const MarkedText expanded = expandMacroMarked(*entry, selection, oldClipboard, findMacroMode(item));
    if (!paste) {
        clipBoard.setClipboardText(expanded.text());
        return;
    }
    V3_LOG(u"playData active:%016X focus:%016X", logHandle(focusInfo.active), logHandle(focusInfo.focus));
    processKeyMacros(expanded, KeyEventEntry(currentKeyEvent), focusInfo.focus, item);
    if (init.clipboardPutBackAfterPasting && !oldClipboard.empty())
        clipBoard.setClipboardText(oldClipboard, oldClipboardPrivate);
    if (last && item && !pasteFailed) applyOptionsAfterPaste(item, true);
}

TreeItem CVrilo3App::applyOptionsAfterPaste(TreeItem item, bool moveCaret) {
    if (const TreeItem setter = tree->searchParentOption(item, u"move")) {
        const DataEntry* options = tree->entryOf(setter);
        if (options && getDataOption(options->options, u"move") != 0) {
            item = tree->moveToTop(item);
            if (!item) return nullptr;
            if (moveCaret) tree->control().selectItem(item);
        }
    }
    const DataEntry* entry = tree->entryOf(item);
    if (entry && (entry->kind & KIND_ONETIME)) {
        tree->DeleteData(item);
        pendingSelectItem = nullptr;
        return nullptr;
    }
    return item;
}

}  // namespace v3
