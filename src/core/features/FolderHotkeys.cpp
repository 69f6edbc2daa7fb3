// The hotkeys of folders and data items ("hotkey" and "directcopykey" options): a folder
// opens the popup on itself or takes the selection as a new item; a data item is pasted
// at once or takes the selection as its data.
#include "base/Log.h"
#include "core/features/HotkeyKinds.h"
#include "core/features/PasteKeys.h"
#include "core/features/Vrilo3App.h"
#include "core/data/DataOptions.h"
#include "core/data/Titles.h"

namespace v3 {

namespace {

constexpr TextView kDirectCopyKind = u"directcopykey";
constexpr int TITLE_LENGTH_DEFAULT = 32;
constexpr int DIRECT_COPY_TITLE_MAX = 256;

// The other hotkeys and clipboard capture wait while the action runs; however it ends,
// the folder hotkeys are in force again and the program is idle.
class FolderHotkeyScope {
public:
    explicit FolderHotkeyScope(CVrilo3App& app) : app_(app) {
        app_.state = STATE_BUSY;
        app_.stopAppendHotKey();
    }
    ~FolderHotkeyScope() {
        app_.registerAdditionalHotkeys();
        app_.state = STATE_IDLE;
    }
    FolderHotkeyScope(const FolderHotkeyScope&) = delete;
    FolderHotkeyScope& operator=(const FolderHotkeyScope&) = delete;

private:
    CVrilo3App& app_;
};

// Until the user lets go of the hotkey (a stuck key holds us up only so long), then its
// releases once more, so that the target does not see them as still held.
void waitForHotkeyReleased(CVrilo3App& app, const AdditionalHotkey& hotkey) {
    Input& input = app.platform().input();
    const auto held = [&] {
        return input.isKeyDown(vk::kMenu) || input.isKeyDown(vk::kControl) || input.isKeyDown(vk::kShift) ||
               (hotkey.keyCode != 0 && input.isKeyDown(hotkey.keyCode));
    };
    for (std::uint32_t waited = 0; held() && waited < KEY_RELEASE_WAIT_MAX_MS; waited += KEY_RELEASE_POLL_MS)
        app.platform().clock().sleepMs(KEY_RELEASE_POLL_MS);
    constexpr std::uint32_t flags = KEY_FLAG_EXTENDED | KEY_FLAG_UP;
    if (hotkey.keyCode != 0) input.sendKeyEvent(hotkey.keyCode, 0, flags);
    for (int key : modifierKeys(hotkey.modifiers))
        input.sendKeyEvent(key, input.virtualKeyToScanCode(key, app.init.keyboardLayout), flags);
}

void captureTarget(CVrilo3App& app) {
    Point caret;
    app.captureCaretPosition(caret, &app.focusInfo);
}

// The selection of the target in front, copied with the target's own copy keys.
Text copyTargetSelection(CVrilo3App& app) {
    app.setAppendKeyInit(app.focusInfo.active, app.currentKeyEvent);
    return app.GetSelectedText();
}

void copySelectionIntoFolder(CVrilo3App& app, const AdditionalHotkey& hotkey, const DataEntry& folder) {
    FolderHotkeyScope busy(app);
    captureTarget(app);
    waitForHotkeyReleased(app, hotkey);
    const Text selection = copyTargetSelection(app);
    if (selection.empty()) return;
    const int length = getDataOption(folder.options, u"titlelen");
    DataEntry item;
    item.kind = KIND_PERMANENT;
    item.data = selection;
    item.title =
        makeTitle(selection, length >= 1 && length <= DIRECT_COPY_TITLE_MAX ? length : TITLE_LENGTH_DEFAULT);
    V3_LOG(u"Direct copy folder %s", item.title);
    app.tree->AddData(hotkey.item, item, true);
}

void openPopupOnFolder(CVrilo3App& app, const AdditionalHotkey& hotkey) {
    TreeControl& control = app.tree->control();
    app.pendingSelectItem = control.selectedItem();
    control.selectItem(hotkey.item);
    Point point;
    app.getPopupPos(point, app.init.treeviewPopupPosition);
    app.reviseWindowPos(point);
    app.popupTreeWindow(true, hotkey.item, point.x, point.y);
}

void copySelectionIntoItem(CVrilo3App& app, const AdditionalHotkey& hotkey) {
    captureTarget(app);
    const Text selection = copyTargetSelection(app);
    if (selection.empty()) return;
    DataEntry* item = app.tree->entryOf(hotkey.item);
    if (!item) return;
    item->data = selection;  // title and times stay
    V3_LOG(u"Direct copy data %s", item->title);
}

void pasteItemDirectly(CVrilo3App& app, const AdditionalHotkey& hotkey, const DataEntry& entry,
                       const Text& oldClipboard) {
    const Text mode = app.findMacroMode(hotkey.item);
    captureTarget(app);
    // Always copied, whether or not the text uses "$SEL".
    const Text selection = copyTargetSelection(app);
    const MarkedText expanded = app.expandMacroMarked(entry, selection, oldClipboard, mode);
    V3_LOG(u"Direct paste data %s active:%016X focus:%016X", entry.title, logHandle(app.focusInfo.active),
           logHandle(app.focusInfo.focus));
    app.processKeyMacros(expanded, KeyEventEntry(app.currentKeyEvent), app.focusInfo.focus, hotkey.item);
    // The caret item stays where the user left it.
    app.applyOptionsAfterPaste(hotkey.item, false);
    if (app.init.clipboardPutBackAfterPasting && !oldClipboard.empty()) app.clipBoard.setClipboardText(oldClipboard);
}

void actOnDataItem(CVrilo3App& app, const AdditionalHotkey& hotkey, const DataEntry& entry) {
    FolderHotkeyScope busy(app);
    Text oldClipboard;
    app.clipBoard.getClipboardText(oldClipboard);
    waitForHotkeyReleased(app, hotkey);
    if (hotkey.kind == kDirectCopyKind)
        copySelectionIntoItem(app, hotkey);
    else
        pasteItemDirectly(app, hotkey, entry, oldClipboard);
}

}  // namespace

void CVrilo3App::onAdditionalHotkey(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= additionalHotkeys.size() || !tree) return;
    AdditionalHotkey& stored = additionalHotkeys[static_cast<std::size_t>(index)];
    if (stored.keyCode == 0 && !isSecondTap(platform_.clock().tickMs(), stored.lastTap, init.hotkeyPopupHitTime))
        return;
    // Copies: acting may rebuild the hotkey list and change the item's record.
    const AdditionalHotkey hotkey = stored;
    const DataEntry* record = tree->entryOf(hotkey.item);
    if (!record) return;
    const DataEntry entry = *record;
    const CClipBoard::OwnChanges acting(clipBoard);
    if (entry.isFolder()) {
        if (hotkey.kind == kDirectCopyKind)
            copySelectionIntoFolder(*this, hotkey, entry);
        else
            openPopupOnFolder(*this, hotkey);
        return;
    }
    actOnDataItem(*this, hotkey, entry);
}

}  // namespace v3
