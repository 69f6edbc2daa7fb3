#pragma once
// Handles and geometry cross the platform interface as plain integers and structs, so the
// portable core never sees <windows.h>. These are the only conversions between the two.
#include <windows.h>

#include "platform/Types.h"

namespace v3::win32 {

inline HWND toHwnd(WindowHandle window) noexcept { return reinterpret_cast<HWND>(window); }
inline WindowHandle toWindowHandle(HWND window) noexcept { return reinterpret_cast<WindowHandle>(window); }

inline Rect toRect(const RECT& rect) noexcept { return {rect.left, rect.top, rect.right, rect.bottom}; }
inline Point toPoint(const POINT& point) noexcept { return {point.x, point.y}; }
inline POINT toPOINT(Point point) noexcept { return {point.x, point.y}; }

}  // namespace v3::win32
