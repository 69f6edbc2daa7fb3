// The hotkeys of folders and data items ("hotkey" and "directcopykey" options): a folder
// opens the popup on itself or takes the selection as a new item; a data item is pasted
// at once or takes the selection as its data.
#include "base/Format.h"
#include "base/Log.h"
#include "base/LogText.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/LaunchConsent.h"
#include "core/data/Titles.h"
#include "core/data/TreeDepth.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/DataSession.h"
#include "core/features/HotkeyDispatch.h"
#include "core/keys/HotkeyKinds.h"
#include "core/features/PasteEngine.h"
#include "core/keys/PasteKeys.h"
#include "core/features/PopupSession.h"

namespace v3 {

namespace {

constexpr TextView kDirectCopyKind = u"directcopykey";
constexpr int TITLE_LENGTH_DEFAULT = 32;
constexpr int DIRECT_COPY_TITLE_MAX = 256;

}  // namespace

// Until the user lets go of the hotkey (a stuck key holds us up only so long), then its
// releases once more, so that the target does not see them as still held.
void HotkeyDispatch::waitForHotkeyReleased(const AdditionalHotkey& hotkey) {
    Input& input = platform_.input();
    const auto held = [&] {
        return input.isKeyDown(vk::kMenu) || input.isKeyDown(vk::kControl) || input.isKeyDown(vk::kShift) ||
               (hotkey.keyCode != 0 && input.isKeyDown(hotkey.keyCode));
    };
    for (std::uint32_t waited = 0; held() && waited < KEY_RELEASE_WAIT_MAX_MS; waited += KEY_RELEASE_POLL_MS)
        platform_.clock().sleepMs(KEY_RELEASE_POLL_MS);
    constexpr std::uint32_t flags = KEY_FLAG_EXTENDED | KEY_FLAG_UP;
    if (hotkey.keyCode != 0) input.sendKeyEvent(hotkey.keyCode, 0, flags);
    for (int key : modifierKeys(hotkey.modifiers))
        input.sendKeyEvent(key, input.virtualKeyToScanCode(key, init_.keyboardLayout), flags);
}

// The selection of the target in front, copied with the target's own copy keys.
ClipboardText HotkeyDispatch::copyTargetSelection() {
    paste_.followWindow(target_.focusInfo().active);
    return paste_.copySelection();
}

// A password manager's copy would lie unprotected in the data file and its backups: the
// user pressed the key, so the user decides, knowing that.
Text HotkeyDispatch::selectionToStore() {
    const ClipboardText selection = copyTargetSelection();
    if (!selection.isPrivate || selection.text.empty()) return selection.text;
    const MessageResult answer =
        platform_.dialogs().systemModalMessageBox(0, platform_.system().loadString(IDS_DIRECT_COPY_PRIVATE),
                                                  platform_.system().loadString(IDS_APP_TITLE), MessageButtons::YesNo,
                                                  MessageIcon::Warning);
    return answer == MessageResult::Yes ? selection.text : Text();
}

void HotkeyDispatch::copySelectionIntoFolder(const AdditionalHotkey& hotkey, const DataEntry& folder) {
    BusyScope busy(status_, this);
    Point caret;
    target_.captureTarget(caret);
    waitForHotkeyReleased(hotkey);
    const Text selection = selectionToStore();
    if (selection.empty()) return;
    if (data_.tree()->nestingBelow(hotkey.item) > MAX_FOLDER_DEPTH) {  // the data file would not load again
        platform_.dialogs().systemModalMessageBox(
            0, formatText(platform_.system().loadString(IDS_TOO_DEEP_HERE), MAX_FOLDER_DEPTH),
            platform_.system().loadString(IDS_APP_TITLE), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const int length = getDataOption(folder.options.get(), u"titlelen");
    DataEntry item;
    item.kind = KIND_PERMANENT;
    item.data = selection;
    item.title = makeTitle(selection, length >= 1 && length <= DIRECT_COPY_TITLE_MAX ? length : TITLE_LENGTH_DEFAULT);
    markOutsideLaunch(item);  // selected anywhere: a command in it asks before it runs
    V3_LOG(u"Direct copy folder %s", logText(item.title));
    data_.tree()->AddData(hotkey.item, item, true);
}

void HotkeyDispatch::copySelectionIntoItem(const AdditionalHotkey& hotkey) {
    Point caret;
    target_.captureTarget(caret);
    const Text selection = selectionToStore();
    if (selection.empty()) return;
    DataEntry* item = data_.tree()->entryOf(hotkey.item);
    if (!item) return;
    item->data = selection;  // title and times stay
    markOutsideLaunch(*item);
    data_.tree()->noteChange();
    V3_LOG(u"Direct copy data %s", logText(item->title));
}

void HotkeyDispatch::pasteItemDirectly(const AdditionalHotkey& hotkey, const DataEntry& entry,
                                       const ClipboardText& oldClipboard) {
    const Text mode = paste_.findMacroMode(hotkey.item);
    Point caret;
    target_.captureTarget(caret);
    // Always copied, whether or not the text uses "$SEL".
    const ClipboardText selection = copyTargetSelection();
    const MarkedText expanded = paste_.expandMacroMarked(entry, selection.text, oldClipboard.text, mode);
    const FocusInfo& focus = target_.focusInfo();
    V3_LOG(u"Direct paste data %s active:%016X focus:%016X", logText(entry.title), logHandle(focus.active),
           logHandle(focus.focus));
    const bool isPrivate = PasteEngine::takesInPrivateText(entry, oldClipboard, selection);
    if (!paste_.pasteDirectly(expanded, focus.focus, hotkey.item, isPrivate)) return;  // not pasted: not counted either
    // The caret item stays where the user left it.
    paste_.applyOptionsAfterPaste(hotkey.item, false);
    paste_.putBackOldClipboard(oldClipboard);
}

void HotkeyDispatch::actOnDataItem(const AdditionalHotkey& hotkey, const DataEntry& entry) {
    BusyScope busy(status_, this);
    const ClipboardText oldClipboard = paste_.takeOldClipboard();
    waitForHotkeyReleased(hotkey);
    if (hotkey.kind == kDirectCopyKind) copySelectionIntoItem(hotkey);
    else pasteItemDirectly(hotkey, entry, oldClipboard);
}

void HotkeyDispatch::onAdditionalHotkey(int index) {
    CVrilo3Tree* tree = data_.tree();
    if (index < 0 || static_cast<std::size_t>(index) >= additionalHotkeys_.size() || !tree) return;
    AdditionalHotkey& stored = additionalHotkeys_[static_cast<std::size_t>(index)];
    if (stored.keyCode == 0 && !isSecondTap(platform_.clock().tickMs(), stored.lastTap, init_.hotkeyPopupHitTime))
        return;
    // Copies: acting may rebuild the hotkey list and change the item's record.
    const AdditionalHotkey hotkey = stored;
    const DataEntry* record = tree->entryOf(hotkey.item);
    if (!record) return;
    const DataEntry entry = *record;
    const CClipBoard::OwnChanges acting(clipBoard_);
    if (entry.isFolder()) {
        if (hotkey.kind == kDirectCopyKind) copySelectionIntoFolder(hotkey, entry);
        else popup_.openOnFolder(hotkey.item);
        return;
    }
    actOnDataItem(hotkey, entry);
}

}  // namespace v3
