#pragma once
// Where the popup goes: the seven position kinds, the nearest monitor and the clamping
// that keeps the window on it. Pure arithmetic, so every edge case is testable.
#include <optional>
#include <vector>

#include "core/config/SettingChoices.h"
#include "platform/Types.h"

namespace v3 {

// The popup's upper left corner for `kind`. `caret` is the captured caret point (the
// caret's lower left corner), `desktop` the primary monitor's rectangle. An unknown kind
// leaves the caret point as it is, without the offset.
Point popupPosition(PopupPosition kind, Point caret, Point offset, Point cursor, const Rect& desktop, Size popup);

// The index of the monitor whose centre is nearest to `point` (straight-line distance,
// integer halves for the centres); the earlier one wins a tie. Nothing for no monitors.
std::optional<std::size_t> nearestMonitor(const std::vector<Rect>& monitors, Point point);

// Moves `point` so that a window of `size` there stays inside `bounds`, in this order:
// bottom, right, top, left. A window larger than the bounds sticks to their top left.
Point clampToBounds(Point point, Size size, const Rect& bounds);

// The caret a popup opens by: its lower left corner and its height (0 when unknown).
struct CaretBox {
    Point bottomLeft;
    int height = 0;
};

// As clampToBounds, for a popup opened by the caret: with no room below the caret it opens
// above the caret's line, and with no room to its right left of the caret, so that it never
// covers the text being typed; only where neither side has room is it clamped over it.
Point placeByCaret(Point point, Size size, const Rect& bounds, const CaretBox& caret);

}  // namespace v3
