// From the closed popup to text in the target window: the choice is delivered item by
// item, expanded, pasted, and the folder options applied.
#include "core/features/PasteEngine.h"

#include <utility>

#include "base/Log.h"
#include "base/LogText.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/AppMessage.h"
#include "core/features/DataSession.h"
#include "core/features/Messages.h"
#include "core/keys/PasteKeys.h"

namespace v3 {

namespace {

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

void tellUser(Platform& platform, WindowHandle owner, int textId) {
    showAppMessage(platform, owner, platform.system().loadString(textId), MessageIcon::Warning);
}

bool usesSelection(const DataEntry& entry) { return entry.data.find(u"$SEL") != Text::npos; }
bool usesClipboard(const DataEntry& entry) { return entry.data.find(u"$CLIP") != Text::npos; }

// Sets a flag for the life of the scope; its earlier value again after, so that scopes nest.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), earlier_(std::exchange(flag, value)) {}
    ~FlagScope() { flag_ = earlier_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool earlier_;
};

}  // namespace

PasteEngine::PasteEngine(Platform& platform, const CInit& init, TargetFocus& target, DataSession& data,
                         CClipBoard& clipBoard, const AppViews& views)
    : platform_(platform), init_(init), target_(target), data_(data), clipBoard_(clipBoard), views_(views) {}

bool PasteEngine::pasteChoice(DataEntry* chosen, bool paste) {
    const CClipBoard::OwnChanges pasting(clipBoard_);
    chosenDeleted_ = false;
    const ClipboardText oldClipboard = takeOldClipboard();
    followWindow(target_.focusInfo().active);
    waitForChoosingKeysReleased(platform_);
    target_.setFocusInfo();
    const FocusInfo& focus = target_.focusInfo();
    V3_LOG(u"setFocusInfo active:%016X focus:%016X", logHandle(focus.active), logHandle(focus.focus));
    // Windows drops our keystrokes to a program with higher rights: the text then only
    // goes to the clipboard, and the user is told so instead of seeing nothing happen.
    const bool blocked = target_.targetRefusesInput(focus.active);
    if (!blocked) {
        target_.waitForTargetFocus();
        target_.releaseModifiersTargetSawDown();
    }
    pasteFailure_ = 0;
    deliverChoice(chosen, oldClipboard, paste && !blocked, !blocked);
    if (blocked && paste) tellUser(platform_, views_.frame(), IDS_PASTE_TARGET_ELEVATED);
    if (pasteFailure_) tellUser(platform_, views_.frame(), pasteFailure_);
    return chosenDeleted_;
}

bool PasteEngine::takesInPrivateText(const DataEntry& entry, const ClipboardText& oldClipboard,
                                     const ClipboardText& selection) {
    return (oldClipboard.isPrivate && usesClipboard(entry)) || (selection.isPrivate && usesSelection(entry));
}

bool PasteEngine::pasteDirectly(const MarkedText& text, WindowHandle target, TreeItem item, bool isPrivate) {
    const FlagScope marked(pastesPrivateText_, isPrivate);
    pasteFailure_ = 0;
    processKeyMacros(text, KeyEventEntry(currentKeyEvent()), target, item);
    if (!pasteFailure_) return true;
    tellUser(platform_, views_.frame(), pasteFailure_);
    return false;
}

void PasteEngine::deliverChoice(DataEntry* chosen, const ClipboardText& oldClipboard, bool paste, bool mayCopy) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree->markedItems().empty()) {
        const ClipboardText selection = mayCopy ? copySelection() : ClipboardText();
        V3_LOG(u"closeTreeWindow sel:%s clip:%s", logText(selection), logText(oldClipboard));
        // The list may change while items are delivered: walk a copy, in marking order.
        const std::vector<TreeItem> marked = tree->markedItems();
        for (TreeItem item : marked) {
            DataEntry* entry = tree->entryOf(item);
            if (!entry || !entry->isData()) continue;
            V3_LOG(u"closeTreeWindow check paste %s", logText(entry->title));
            playItem(item, entry, oldClipboard, selection, paste, false);
        }
        tree->forgetMarks();
        return;
    }
    if (!chosen) return;
    const ClipboardText selection = mayCopy && usesSelection(*chosen) ? copySelection() : ClipboardText();
    V3_LOG(u"closeTreeWindow sel:%s clip:%s title:%s", logText(selection), logText(oldClipboard),
           logText(chosen->title));
    playData(chosen, oldClipboard, selection, paste, true);
}

void PasteEngine::playData(DataEntry* entry, const ClipboardText& oldClipboard, const ClipboardText& selection,
                           bool paste, bool last) {
    playItem(data_.tree()->control().selectedItem(), entry, oldClipboard, selection, paste, last);
}

void PasteEngine::playItem(TreeItem item, DataEntry* entry, const ClipboardText& oldClipboard,
                           const ClipboardText& selection, bool paste, bool last) {
    if (!entry) return;
    // Kept marked, so that text from the selection or the clipboard is never read as a key-press block.
    const MarkedText expanded = expandMacroMarked(*entry, selection.text, oldClipboard.text, findMacroMode(item));
    const FlagScope marked(pastesPrivateText_, takesInPrivateText(*entry, oldClipboard, selection));
    if (!paste) {
        clipBoard_.setClipboardText(expanded.text(), pastesPrivateText_);
        return;
    }
    V3_LOG(u"playData active:%016X focus:%016X", logHandle(target_.focusInfo().active),
           logHandle(target_.focusInfo().focus));
    processKeyMacros(expanded, KeyEventEntry(currentKeyEvent_), target_.focusInfo().focus, item);
    putBackOldClipboard(oldClipboard);
    if (last && item && !pasteFailure_) applyOptionsAfterPaste(item, true);
}

void PasteEngine::putBackOldClipboard(const ClipboardText& oldClipboard) {
    if (init_.clipboardPutBackAfterPasting && !oldClipboard.text.empty()) clipBoard_.putBack(oldClipboard);
}

TreeItem PasteEngine::applyOptionsAfterPaste(TreeItem item, bool moveCaret) {
    CVrilo3Tree* tree = data_.tree();
    if (const TreeItem setter = tree->searchParentOption(item, u"move")) {
        const DataEntry* options = tree->entryOf(setter);
        if (options && getDataOption(options->options.get(), u"move") != 0) {
            item = tree->moveToTop(item);
            if (!item) return nullptr;
            if (moveCaret) tree->control().selectItem(item);
        }
    }
    const DataEntry* entry = tree->entryOf(item);
    if (entry && (entry->kind & KIND_ONETIME)) {
        tree->DeleteData(item);
        chosenDeleted_ = true;
        return nullptr;
    }
    return item;
}

}  // namespace v3
