#pragma once
// The settings that pick one of a few ways, as enum classes. The settings file keeps them
// as the numbers it always had; a number no enumerator names is kept as it was read.
#include <cstdint>

namespace v3 {

// "hotkey.popup", "hotkey.stockmode": the configured combination or a double tap.
enum class HotkeyKind : std::int32_t { Custom = 0, ShiftTwice = 1, CtrlTwice = 2, AltTwice = 3 };

// "treeview.popupPosition": where the popup opens.
enum class PopupPosition : std::int32_t {
    AtCaret = 0,
    AtCursor = 1,
    DesktopUpperLeft = 2,
    DesktopUpperRight = 3,
    DesktopCenter = 4,
    DesktopLowerLeft = 5,
    DesktopLowerRight = 6,
};

// "treeview.tooltip": what an item's tooltip shows.
enum class TooltipShows : std::int32_t { Everything = 0, DataAndOptions = 1, Nothing = 2 };

// "notifyIcon.clickedBehavior": what a left click on the icon does (any number but 0
// switches stock mode).
enum class IconClick : std::int32_t { OpensPopup = 0, SwitchesStockMode = 1 };

// "stockmode.behavior": which stocked text the paste key hands back.
enum class StockOrder : std::int32_t { None = 0, OldestFirst = 1, NewestFirst = 2 };

// The number a choice is stored as (and a dialog's radio button index).
template <typename Choice>
constexpr std::int32_t choiceNumber(Choice choice) {
    return static_cast<std::int32_t>(choice);
}

}  // namespace v3
