#include "core/popup/PopupGeometry.h"

#include <cstdint>

namespace v3 {

Point popupPosition(PopupPosition kind, Point caret, Point offset, Point cursor, const Rect& desktop, Size popup) {
    switch (kind) {
    case PopupPosition::AtCaret:
        return {caret.x + offset.x, caret.y + offset.y};
    case PopupPosition::AtCursor:
        return cursor;
    case PopupPosition::DesktopUpperLeft:
        return {0, 0};
    case PopupPosition::DesktopUpperRight:
        return {desktop.right - popup.width, 0};
    case PopupPosition::DesktopCenter:
        return {desktop.right / 2 - popup.width / 2, desktop.bottom / 2 - popup.height / 2};
    case PopupPosition::DesktopLowerLeft:
        return {0, desktop.bottom - popup.height};
    case PopupPosition::DesktopLowerRight:
        return {desktop.right - popup.width, desktop.bottom - popup.height};
    default:
        return caret;
    }
}

std::optional<std::size_t> nearestMonitor(const std::vector<Rect>& monitors, Point point) {
    std::optional<std::size_t> best;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        // 64-bit: squared distances of far-apart virtual screens overflow 32 bits.
        const std::int64_t dx = static_cast<std::int64_t>((m.left + m.right) / 2) - point.x;
        const std::int64_t dy = static_cast<std::int64_t>((m.top + m.bottom) / 2) - point.y;
        const std::int64_t distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Point clampToBounds(Point point, Size size, const Rect& bounds) {
    if (point.y + size.height > bounds.bottom) point.y = bounds.bottom - size.height;
    if (point.x + size.width > bounds.right) point.x = bounds.right - size.width;
    if (point.y < bounds.top) point.y = bounds.top;
    if (point.x < bounds.left) point.x = bounds.left;
    return point;
}

Point placeByCaret(Point point, Size size, const Rect& bounds, const CaretBox& caret) {
    const int caretTop = caret.bottomLeft.y - caret.height;
    if (point.y + size.height > bounds.bottom && caretTop - size.height >= bounds.top) point.y = caretTop - size.height;
    if (point.x + size.width > bounds.right && caret.bottomLeft.x - size.width >= bounds.left)
        point.x = caret.bottomLeft.x - size.width;
    return clampToBounds(point, size, bounds);
}

}  // namespace v3
