// Hotkeys of the user-interface thread and the dispatch of the program's own thread
// messages: everything taken from the queue passes PreTranslateMessage first.
#include <utility>

#include "base/Log.h"
#include "core/features/HotkeyKinds.h"
#include "core/features/HotkeyText.h"
#include "core/features/PasteKeys.h"
#include "core/features/Vrilo3App.h"
#include "core/data/DataOptions.h"

namespace v3 {

namespace {

// A key no layout assigns: tapped while Alt is down, it makes the Alt release no longer
// a lone one, so the program the hotkey came from does not open its menu bar.
constexpr int VK_ALT_MASK = 0xE8;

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

void CVrilo3App::registerHotkeys() {
    V3_LOG(u"registerHotkeys");
    Hotkeys& hotkeys = platform_.hotkeys();
    const HotkeyCombination popup =
        combinationOfKind(init.hotkeyPopup, init.hotkeyPopupKeyModifier, init.hotkeyPopupKeyCode);
    if (!registerPatiently(hotkeys, platform_.clock(), HOTKEY_POPUP, popup)) V3_LOG(u"Failed to register popup hotkey");
    const HotkeyCombination stock =
        combinationOfKind(init.hotkeyStockmode, init.hotkeyStockmodeKeyModifier, init.hotkeyStockmodeKeyCode);
    if (!registerPatiently(hotkeys, platform_.clock(), HOTKEY_FIFO, stock))
        V3_LOG(u"Failed to register stock mode hotkey");
    mainHotkeysRegistered = true;
    updateTapHook();
}

void CVrilo3App::unregisterHotkeys() {
    V3_LOG(u"unregisterHotkeys");
    platform_.hotkeys().unregisterHotkey(HOTKEY_POPUP);
    platform_.hotkeys().unregisterHotkey(HOTKEY_FIFO);
    mainHotkeysRegistered = false;
    updateTapHook();
}

void CVrilo3App::stopAppendHotKey() {
    Hotkeys& hotkeys = platform_.hotkeys();
    hotkeys.unregisterHotkey(HOTKEY_PASTE);
    for (std::size_t i = 0; i < additionalHotkeys.size(); ++i)
        hotkeys.unregisterHotkey(HOTKEY_FOLDER_BASE + static_cast<int>(i));
    V3_LOG(u"stopAppendHotKey");
    folderHotkeysRegistered = false;
    updateTapHook();
}

void CVrilo3App::registerAdditionalHotkeys() {
    additionalHotkeys.clear();
    Hotkeys& hotkeys = platform_.hotkeys();
    if (stockMode) registerPasteHotkey();
    if (tree) {
        const auto keyCodeOf = [this](TextView name) { return keyNameToCode(name, false); };
        const auto addRecord = [&](TreeItem item, const DataEntry& entry, const char16_t* kind,
                                   const char16_t* logFormat) {
            const Text text = getDataOptionHex(entry.options, kind);
            if (text.empty()) return;
            const ParsedHotkey parsed = parseHotkeyText(text, keyCodeOf);
            AdditionalHotkey record;
            record.modifiers = parsed.modifiers;
            record.keyCode = parsed.keyCode;
            record.doubleTap = parsed.doubleTap;
            record.item = item;
            record.kind = kind;
            additionalHotkeys.push_back(record);
            const int id = HOTKEY_FOLDER_BASE + static_cast<int>(additionalHotkeys.size() - 1);
            const bool registered = hotkeys.registerHotkey(id, parsed.modifiers, static_cast<unsigned>(parsed.keyCode));
            V3_LOG(logFormat, text, registered ? 1 : 0);
        };
        const TreeItem first = tree->control().rootItem();
        TreeItem item = first;
        // The walk starts again at the first item after the last; stop there as well as
        // at the record count.
        for (std::size_t n = 0; item && n < tree->dataList.size(); ++n) {
            if (const DataEntry* entry = tree->entryOf(item)) {
                addRecord(item, *entry, u"hotkey", u"registerAdditionalHotkeys hotkey \"%s\" %d");
                addRecord(item, *entry, u"directcopykey", u"registerAdditionalHotkeys directcopy \"%s\" %d");
            }
            item = tree->getNextItemInOrder(item);
            if (item == first) break;
        }
    }
    folderHotkeysRegistered = true;
    updateTapHook();
}

void CVrilo3App::updateTapHook() {
    bool needed =
        mainHotkeysRegistered && (isDoubleTapKind(init.hotkeyPopup) || isDoubleTapKind(init.hotkeyStockmode));
    bool altTaps = mainHotkeysRegistered && (tapKeyOfKind(init.hotkeyPopup) == vk::kMenu ||
                                             tapKeyOfKind(init.hotkeyStockmode) == vk::kMenu);
    if (folderHotkeysRegistered) {
        for (const AdditionalHotkey& record : additionalHotkeys) {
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

void CVrilo3App::maskAltRelease(const QueuedMessage& hotkey) {
    if (!(hotkeyModifiers(hotkey.lParam) & MODIFIER_ALT)) return;
    Input& input = platform_.input();
    if (!input.isKeyDown(vk::kMenu)) return;
    input.sendKeyEvent(VK_ALT_MASK, 0, 0);
    input.sendKeyEvent(VK_ALT_MASK, 0, KEY_FLAG_UP);
}

void CVrilo3App::releaseModifiersTargetSawDown() {
    const std::uint32_t modifiers = std::exchange(targetHeldModifiers, 0);
    if (!modifiers || platform_.windows().foregroundWindow() != focusInfo.active) return;
    Input& input = platform_.input();
    for (int key : modifierKeys(modifiers)) {
        if (input.isKeyDown(key)) continue;  // still held: the target believes the truth
        // A key between Alt's press and its release keeps the target's menu bar closed.
        if (key == vk::kMenu) {
            input.sendKeyEvent(VK_ALT_MASK, 0, 0);
            input.sendKeyEvent(VK_ALT_MASK, 0, KEY_FLAG_UP);
        }
        input.sendKeyEvent(key, 0, KEY_FLAG_UP);
    }
}

bool CVrilo3App::PreTranslateMessage(QueuedMessage& message) {
    // 1. A tap of Shift, Ctrl or Alt becomes the hotkey that waits for it. The hook
    // reports a tap once its key is up again.
    bool fromTap = false;
    if (message.message == WM_KEY_HOOK) {
        V3_LOG(u"WM_KEY_HOOK %d %d", static_cast<std::int64_t>(message.wParam),
               static_cast<std::int64_t>(message.lParam));
        const auto turnInto = [&](std::uintptr_t id) {
            message.message = msg::kHotkey;
            message.wParam = id;
            message.lParam = 0;
            fromTap = true;
        };
        if (isDoubleTapKind(init.hotkeyPopup) && static_cast<int>(message.wParam) == tapKeyOfKind(init.hotkeyPopup))
            turnInto(HOTKEY_POPUP);
        if (isDoubleTapKind(init.hotkeyStockmode) &&
            static_cast<int>(message.wParam) == tapKeyOfKind(init.hotkeyStockmode))
            turnInto(HOTKEY_FIFO);
        for (std::size_t i = 0; i < additionalHotkeys.size(); ++i) {
            if (additionalHotkeys[i].doubleTap &&
                static_cast<int>(message.wParam) == tapKeyOfModifiers(additionalHotkeys[i].modifiers)) {
                turnInto(HOTKEY_FOLDER_BASE + i);
                break;
            }
        }
    }

    // 2. The window-check timer of stock mode follows the foreground window.
    if (message.message == msg::kTimer && message.wParam == TIMER_WINDOW_CHECK && state == STATE_IDLE && stockMode) {
        onWindowCheckTimer();
        return false;
    }

    // 2b. Copies waiting to be recorded.
    if (message.message == msg::kTimer && message.wParam == TIMER_RECORD_COPIES) {
        recordQueuedCopies();
        return true;
    }

    // 3. Hotkeys.
    if (message.message == msg::kHotkey) return dispatchHotkey(message, fromTap);

    // 4. The popup hotkey was pressed while the popup was open: its release cancels.
    if ((message.message == msg::kKeyUp || message.message == msg::kSysKeyUp) && popupKeyPending) {
        if (treeDialog) platform_.windows().postMessage(treeDialog->handle(), WM_TREE_CLOSE, 2, 0);
        popupKeyPending = false;
    }

    // 5. The popup asks to close.
    if (message.message == WM_TREE_CLOSE && state == STATE_POPUP) {
        closeTreeWindow(static_cast<int>(message.wParam));
        return true;
    }
    return false;
}

bool CVrilo3App::dispatchHotkey(const QueuedMessage& message, bool fromTap) {
    const auto id = static_cast<int>(message.wParam);
    // With the tap hook running, the taps come from it: the modifier alone, registered
    // as a hotkey as well, would count each press a second time.
    const auto systemTapOfHook = [&](int kind) {
        return !fromTap && isDoubleTapKind(kind) && platform_.hotkeys().tapHookInstalled();
    };
    switch (id) {
    case HOTKEY_POPUP:
        V3_LOG(u"HOTKEY_POPUP");
        if (systemTapOfHook(init.hotkeyPopup)) return true;
        if (isDoubleTapKind(init.hotkeyPopup) &&
            !isSecondTap(platform_.clock().tickMs(), popupTapTime, init.hotkeyPopupHitTime))
            return true;
        if (!fromTap) maskAltRelease(message);
        if (state != STATE_IDLE) {
            popupKeyPending = true;
            // A tap is reported after its key went up: no release is left to wait for.
            if (fromTap) {
                if (treeDialog) platform_.windows().postMessage(treeDialog->handle(), WM_TREE_CLOSE, 2, 0);
                popupKeyPending = false;
            }
            return true;
        }
        // The target saw the hotkey's modifiers go down; their release goes to the popup.
        targetHeldModifiers = fromTap ? 0 : hotkeyModifiers(message.lParam);
        {
            recordQueuedCopies();  // the popup shows the latest copies (a burst's rest comes after)
            Point point;
            getPopupPos(point, init.treeviewPopupPosition);
            V3_LOG(u"getPopupPos %d %d", point.x, point.y);
            reviseWindowPos(point);
            V3_LOG(u"reviseWindowPos %d %d", point.x, point.y);
            popupTreeWindow(init.treeviewKeepSelection, nullptr, point.x, point.y);
        }
        return true;
    case HOTKEY_FIFO:
        V3_LOG(u"HOTKEY_FIFO");
        if (systemTapOfHook(init.hotkeyStockmode)) return true;
        if (isDoubleTapKind(init.hotkeyStockmode) &&
            !isSecondTap(platform_.clock().tickMs(), stockTapTime, init.hotkeyStockmodeHitTime))
            return true;
        if (!fromTap) maskAltRelease(message);
        toggleStockMode();
        return true;
    case HOTKEY_PASTE:
        V3_LOG(u"HOTKEY_PASTE");
        fifoClipboard();
        return true;
    case HOTKEY_IGNORED:
        return false;
    default:
        if (state != STATE_IDLE) return false;
        if (!fromTap) maskAltRelease(message);
        onAdditionalHotkey(id - HOTKEY_FOLDER_BASE);
        return true;
    }
}

}  // namespace v3
