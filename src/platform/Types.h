#pragma once
// Plain values that cross the platform interface. Windows handles travel as integers
// so that the portable core never needs <windows.h>.
#include <cstdint>

namespace v3 {

using WindowHandle = std::uintptr_t;  // HWND; 0 is none
using ThreadId = std::uint32_t;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace v3
