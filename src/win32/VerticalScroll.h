#pragma once
// A window whose children stand on a taller area than the window shows (a settings page on
// a small screen at a large scale): a vertical scroll bar and the wheel move the children,
// and a control that takes the focus is scrolled into view. Without a bar while all fits.
#include <windows.h>

namespace v3::win32 {

class VerticalScroll {
public:
    // The area's full height and the height the window shows, in pixels.
    void setHeights(HWND window, int content, int view) noexcept;
    // WM_VSCROLL and WM_MOUSEWHEEL of the window; true when handled.
    bool handle(UINT message, WPARAM wParam) noexcept;
    // Scrolls, when needed, so that the control (a child of the window) lies in view.
    void reveal(HWND control) noexcept;

private:
    void scrollTo(int position) noexcept;
    int lineStep() const noexcept { return view_ / 10 > 1 ? view_ / 10 : 1; }

    HWND window_ = nullptr;
    int content_ = 0;
    int view_ = 0;
    int position_ = 0;
};

}  // namespace v3::win32
