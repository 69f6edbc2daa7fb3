// Hotkeys the system refused: named for the user once, and checked before the settings
// dialog takes new ones.
#include <algorithm>

#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/features/HotkeyDispatch.h"
#include "core/settings/KeyEventText.h"

namespace v3 {

namespace {

// The settings dialog's probe: registered and given up at once.
constexpr int HOTKEY_PROBE = 98;

}  // namespace

Text HotkeyDispatch::combinationText(unsigned modifiers, unsigned keyCode) const {
    Text name = init_.getKeyName(static_cast<int>(keyCode));
    // Letters and digits are their own codes; any other key without a name shows its number.
    const bool letterOrDigit = (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
    if (name.empty()) name = letterOrDigit ? Text(1, static_cast<char16_t>(keyCode)) : formatText(u"0x%02X", keyCode);
    return keyEventKeyText(modifiers, name);
}

std::vector<HotkeyDispatch::MainHotkey> HotkeyDispatch::mainHotkeys(const CInit& settings) {
    return {
        {HOTKEY_POPUP,
         combinationOfKind(settings.hotkeyPopup, settings.hotkeyPopupKeyModifier, settings.hotkeyPopupKeyCode),
         IDS_HOTKEY_FOR_POPUP},
        {HOTKEY_FIFO,
         combinationOfKind(settings.hotkeyStockmode, settings.hotkeyStockmodeKeyModifier,
                           settings.hotkeyStockmodeKeyCode),
         IDS_HOTKEY_FOR_STOCK_MODE},
    };
}

std::vector<RefusedHotkey> HotkeyDispatch::refusedHotkeys() const {
    std::vector<RefusedHotkey> refused = mainRefused_;
    refused.insert(refused.end(), folderRefused_.begin(), folderRefused_.end());
    return refused;
}

void HotkeyDispatch::tellRefusedHotkeys(WindowHandle owner) {
    Text lines;
    for (const RefusedHotkey& refused : refusedHotkeys()) {
        if (std::find(told_.begin(), told_.end(), refused) != told_.end()) continue;
        told_.push_back(refused);
        lines += formatText(u"%s: %s\n", refused.combination, refused.usedFor);
    }
    if (lines.empty()) return;
    const Text text = formatText(platform_.system().loadString(IDS_HOTKEYS_REFUSED), lines);
    showAppMessage(platform_, owner, text, MessageIcon::Warning);
}

std::optional<RefusedHotkey> HotkeyDispatch::firstUnavailableMainHotkey(const CInit& settings) {
    Hotkeys& hotkeys = platform_.hotkeys();
    const std::vector<MainHotkey> wanted = mainHotkeys(settings);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const HotkeyCombination& combination = wanted[i].combination;
        if (combination.keyCode == 0) continue;  // a double tap
        // Two of ours on one combination: the second would be refused.
        const bool sameAsEarlier = std::any_of(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(i),
                                               [&](const MainHotkey& earlier) {
                                                   return earlier.combination.modifiers == combination.modifiers &&
                                                          earlier.combination.keyCode == combination.keyCode;
                                               });
        bool available =
            !sameAsEarlier && hotkeys.registerHotkey(HOTKEY_PROBE, combination.modifiers, combination.keyCode);
        if (available) hotkeys.unregisterHotkey(HOTKEY_PROBE);
        if (!available)
            return RefusedHotkey{wanted[i].id, combinationText(combination.modifiers, combination.keyCode),
                                 platform_.system().loadString(wanted[i].usedForTextId)};
    }
    return std::nullopt;
}

}  // namespace v3
