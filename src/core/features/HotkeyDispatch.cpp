// Hotkeys of the user-interface thread and the dispatch of the program's own thread
// messages: everything taken from the queue passes PreTranslateMessage first.
#include "base/Log.h"
#include "core/data/DataOptions.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/ClipboardCapture.h"
#include "core/features/DataSession.h"
#include "core/features/HotkeyDispatch.h"
#include "core/keys/HotkeyKinds.h"
#include "core/keys/HotkeyText.h"
#include "core/features/PasteEngine.h"
#include "core/keys/PasteKeys.h"
#include "core/features/PopupSession.h"

namespace v3 {

namespace {

// The RegisterHotKey modifier bits in the low word of a WM_HOTKEY lParam.
unsigned hotkeyModifiers(std::intptr_t lParam) { return static_cast<unsigned>(lParam) & 0xFFFF; }

// Another program may hold a combination for a moment (an instance that is ending, a tool
// that checks whether it is free by registering it): a refused registration is tried again
// a few times before the hotkey is given up.
constexpr int REGISTER_ATTEMPTS = 4;
constexpr std::uint32_t REGISTER_RETRY_MS = 20;

bool registerPatiently(Hotkeys& hotkeys, Clock& clock, int id, const HotkeyCombination& combination) {
    for (int attempt = 1;; ++attempt) {
        if (hotkeys.registerHotkey(id, combination.modifiers, combination.keyCode)) return true;
        if (attempt == REGISTER_ATTEMPTS || combination.keyCode == 0) return false;
        clock.sleepMs(REGISTER_RETRY_MS);
    }
}

}  // namespace

HotkeyDispatch::HotkeyDispatch(Platform& platform, const CInit& init, AppStatus& status, TargetFocus& target,
                               DataSession& data, PasteEngine& paste, ClipboardCapture& capture, PopupSession& popup,
                               CClipBoard& clipBoard)
    : platform_(platform),
      init_(init),
      status_(status),
      target_(target),
      data_(data),
      paste_(paste),
      capture_(capture),
      popup_(popup),
      clipBoard_(clipBoard) {}

void HotkeyDispatch::registerHotkeys() {
    V3_LOG(u"registerHotkeys");
    Hotkeys& hotkeys = platform_.hotkeys();
    mainRefused_.clear();
    for (const MainHotkey& main : mainHotkeys(init_)) {
        if (registerPatiently(hotkeys, platform_.clock(), main.id, main.combination)) continue;
        V3_LOG(main.id == HOTKEY_POPUP ? u"Failed to register popup hotkey" : u"Failed to register stock mode hotkey");
        // A double tap comes through the tap hook: its modifier alone need not register.
        if (main.combination.keyCode != 0)
            mainRefused_.push_back({main.id, combinationText(main.combination.modifiers, main.combination.keyCode),
                                    platform_.system().loadString(main.usedForTextId)});
    }
    mainHotkeysRegistered_ = true;
    updateTapHook();
}

void HotkeyDispatch::unregisterHotkeys() {
    V3_LOG(u"unregisterHotkeys");
    platform_.hotkeys().unregisterHotkey(HOTKEY_POPUP);
    platform_.hotkeys().unregisterHotkey(HOTKEY_FIFO);
    mainHotkeysRegistered_ = false;
    updateTapHook();
}

void HotkeyDispatch::stopStockPasteKey() { platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE); }

void HotkeyDispatch::stopFolderHotkeys() {
    if (!folderHotkeysRegistered_) return;
    Hotkeys& hotkeys = platform_.hotkeys();
    for (std::size_t i = 0; i < additionalHotkeys_.size(); ++i)
        hotkeys.unregisterHotkey(HOTKEY_FOLDER_BASE + static_cast<int>(i));
    folderHotkeysRegistered_ = false;
}

void HotkeyDispatch::stopAppendHotKey() {
    stopStockPasteKey();
    stopFolderHotkeys();
    V3_LOG(u"stopAppendHotKey");
    updateTapHook();
}

void HotkeyDispatch::forgetFolderHotkeys() {
    stopAppendHotKey();
    additionalHotkeys_.clear();
    folderRefused_.clear();
    builtFrom_ = ChangeCount::kNothingSeen;
}

void HotkeyDispatch::collectFolderHotkeys() {
    additionalHotkeys_.clear();
    const CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    const auto keyCodeOf = [this](TextView name) { return paste_.keyNameToCode(name, false); };
    const auto addRecord = [&](TreeItem item, const DataEntry& entry, const char16_t* kind) {
        Text text = getDataOptionHex(entry.options.get(), kind);
        if (text.empty()) return;
        const ParsedHotkey parsed = parseHotkeyText(text, keyCodeOf);
        AdditionalHotkey record;
        record.modifiers = parsed.modifiers;
        record.keyCode = parsed.keyCode;
        record.doubleTap = parsed.doubleTap;
        record.item = item;
        record.kind = kind;
        record.text = std::move(text);
        record.owner = formatText(u"\"%s\" (%s)", entry.title, kind);
        additionalHotkeys_.push_back(std::move(record));
    };
    const TreeItem first = tree->control().rootItem();
    TreeItem item = first;
    // The walk starts again at the first item after the last; stop there as well as
    // at the record count.
    for (std::size_t n = 0; item && n < tree->records().size(); ++n) {
        if (const DataEntry* entry = tree->entryOf(item)) {
            addRecord(item, *entry, u"hotkey");
            addRecord(item, *entry, u"directcopykey");
        }
        item = tree->getNextItemInOrder(item);
        if (item == first) break;
    }
}

void HotkeyDispatch::registerAdditionalHotkeys() {
    if (capture_.stockMode()) capture_.registerPasteHotkey();
    // The list names items and reads their options: it is made again after any change of
    // the tree, and only then (a walk over every item).
    const ChangeCount& changes = data_.recordChanges();
    if (changes.changedSince(builtFrom_)) {
        stopFolderHotkeys();
        collectFolderHotkeys();
        builtFrom_ = changes.stamp();
    }
    if (!folderHotkeysRegistered_) {
        folderRefused_.clear();
        Hotkeys& hotkeys = platform_.hotkeys();
        for (std::size_t i = 0; i < additionalHotkeys_.size(); ++i) {
            const AdditionalHotkey& record = additionalHotkeys_[i];
            const int id = HOTKEY_FOLDER_BASE + static_cast<int>(i);
            const auto keyCode = static_cast<unsigned>(record.keyCode);
            const bool registered = hotkeys.registerHotkey(id, record.modifiers, keyCode);
            V3_LOG(record.kind == u"hotkey" ? u"registerAdditionalHotkeys hotkey \"%s\" %d"
                                            : u"registerAdditionalHotkeys directcopy \"%s\" %d",
                   record.text, registered ? 1 : 0);
            if (!registered && !record.doubleTap && record.keyCode != 0)
                folderRefused_.push_back({id, combinationText(record.modifiers, keyCode), record.owner});
        }
        folderHotkeysRegistered_ = true;
    }
    updateTapHook();
}

void HotkeyDispatch::updateTapHook() {
    bool needed =
        mainHotkeysRegistered_ && (isDoubleTapKind(init_.hotkeyPopup) || isDoubleTapKind(init_.hotkeyStockmode));
    bool altTaps = mainHotkeysRegistered_ &&
                   (tapKeyOfKind(init_.hotkeyPopup) == vk::kMenu || tapKeyOfKind(init_.hotkeyStockmode) == vk::kMenu);
    if (folderHotkeysRegistered_) {
        for (const AdditionalHotkey& record : additionalHotkeys_) {
            needed = needed || record.doubleTap;
            altTaps = altTaps || (record.doubleTap && tapKeyOfModifiers(record.modifiers) == vk::kMenu);
        }
    }
    Hotkeys& hotkeys = platform_.hotkeys();
    // A lone Alt would leave the program the taps came from with its menu bar active.
    hotkeys.setMaskAltTaps(altTaps);
    if (needed && !hotkeys.tapHookInstalled()) {
        if (!hotkeys.installTapHook(WM_KEY_HOOK)) V3_LOG(u"Failed to install the keyboard hook for double taps");
    } else if (!needed && hotkeys.tapHookInstalled()) {
        hotkeys.removeTapHook();
    }
}

void HotkeyDispatch::maskAltRelease(const QueuedMessage& hotkey) {
    if (!(hotkeyModifiers(hotkey.lParam) & MODIFIER_ALT)) return;
    Input& input = platform_.input();
    if (!input.isKeyDown(vk::kMenu)) return;
    tapAltMask(input);
}

// The hook reports a tap once its key is up again.
bool HotkeyDispatch::translateTap(QueuedMessage& message) {
    if (message.message != WM_KEY_HOOK) return false;
    V3_LOG(u"WM_KEY_HOOK %d %d", static_cast<std::int64_t>(message.wParam), static_cast<std::int64_t>(message.lParam));
    bool fromTap = false;
    const auto turnInto = [&](std::uintptr_t id) {
        message.message = msg::kHotkey;
        message.wParam = id;
        message.lParam = 0;
        fromTap = true;
    };
    // One tap is one hotkey: the popup's, else stock mode's, else the first folder record's
    // that waits for that key.
    const int key = static_cast<int>(message.wParam);
    if (isDoubleTapKind(init_.hotkeyPopup) && key == tapKeyOfKind(init_.hotkeyPopup)) {
        turnInto(HOTKEY_POPUP);
    } else if (isDoubleTapKind(init_.hotkeyStockmode) && key == tapKeyOfKind(init_.hotkeyStockmode)) {
        turnInto(HOTKEY_FIFO);
    } else {
        for (std::size_t i = 0; i < additionalHotkeys_.size(); ++i) {
            if (additionalHotkeys_[i].doubleTap && key == tapKeyOfModifiers(additionalHotkeys_[i].modifiers)) {
                turnInto(HOTKEY_FOLDER_BASE + i);
                break;
            }
        }
    }
    return fromTap;
}

bool HotkeyDispatch::dispatchHotkey(const QueuedMessage& message, bool fromTap) {
    const auto id = static_cast<int>(message.wParam);
    // A main hotkey of a double-tap kind acts on the second tap only. With the tap hook
    // running, the taps come from it: the modifier alone, registered as a hotkey as well,
    // would count each press a second time.
    const auto mainHotkeyActs = [&](HotkeyKind kind, std::uint32_t& lastTap, std::int32_t hitTime) {
        if (isDoubleTapKind(kind)) {
            if (!fromTap && platform_.hotkeys().tapHookInstalled()) return false;
            if (!isSecondTap(platform_.clock().tickMs(), lastTap, hitTime)) return false;
        }
        if (!fromTap) maskAltRelease(message);
        return true;
    };
    switch (id) {
    case HOTKEY_POPUP:
        V3_LOG(u"HOTKEY_POPUP");
        if (!mainHotkeyActs(init_.hotkeyPopup, popupTapTime_, init_.hotkeyPopupHitTime)) return true;
        // Pressed again while the popup is open: that cancels it.
        if (!status_.idle()) {
            popup_.popupHotkeyAgain(fromTap);
            return true;
        }
        // The target saw the hotkey's modifiers go down; their release goes to the popup.
        target_.noteHeldModifiers(fromTap ? 0 : hotkeyModifiers(message.lParam));
        capture_.recordQueuedCopies();  // the popup shows the latest copies (a burst's rest comes after)
        popup_.openPopup(PopupAnchor::Configured, init_.treeviewKeepSelection, nullptr);
        return true;
    case HOTKEY_FIFO:
        V3_LOG(u"HOTKEY_FIFO");
        if (!mainHotkeyActs(init_.hotkeyStockmode, stockTapTime_, init_.hotkeyStockmodeHitTime)) return true;
        capture_.toggleStockMode();
        return true;
    case HOTKEY_PASTE:
        V3_LOG(u"HOTKEY_PASTE");
        capture_.fifoClipboard();
        return true;
    case HOTKEY_IGNORED:
        return false;
    default:
        if (!status_.idle()) return false;
        if (!fromTap) maskAltRelease(message);
        onAdditionalHotkey(id - HOTKEY_FOLDER_BASE);
        return true;
    }
}

}  // namespace v3
