#include "win32/WorkArea.h"

#include <algorithm>

#include "win32/Check.h"

namespace v3::win32 {

namespace {

constexpr int kBaseDpi = 96;

std::optional<RECT> workAreaOfMonitor(HMONITOR monitor) noexcept {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !V3_CHECK(::GetMonitorInfoW(monitor, &info))) return std::nullopt;
    return info.rcWork;
}

}  // namespace

std::optional<RECT> workAreaAt(POINT point) noexcept {
    return workAreaOfMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

std::optional<RECT> workAreaOf(HWND window) noexcept {
    return workAreaOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

POINT centredIn(const RECT& work, SIZE size) noexcept {
    return {std::max(work.left, work.left + (work.right - work.left - size.cx) / 2),
            std::max(work.top, work.top + (work.bottom - work.top - size.cy) / 2)};
}

SIZE dialogContentSize(HWND dialog) noexcept {
    RECT margin{0, 0, 7, 7};
    ::MapDialogRect(dialog, &margin);
    SIZE size{0, 0};
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        if (!::GetWindowRect(child, &rect)) continue;
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        size.cx = std::max(size.cx, rect.right + margin.right);
        size.cy = std::max(size.cy, rect.bottom + margin.bottom);
    }
    return size;
}

int dpiOf(HWND window) noexcept {
    const UINT dpi = window ? ::GetDpiForWindow(window) : 0;
    return dpi ? static_cast<int>(dpi) : kBaseDpi;
}

int toWindowPixels(HWND window, int length96) noexcept { return ::MulDiv(length96, dpiOf(window), kBaseDpi); }

int toBasePixels(HWND window, int pixels) noexcept { return ::MulDiv(pixels, kBaseDpi, dpiOf(window)); }

}  // namespace v3::win32
