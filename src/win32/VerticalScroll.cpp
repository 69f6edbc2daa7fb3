/*
 * Scrolls a window whose content is taller than its view by moving its child windows. setHeights
 * comes first: it stores the window and heights that the other methods work from. Scroll messages,
 * the wheel and reveal each work out a target and pass it to scrollTo, which limits it and keeps
 * children, position_ and scroll bar in step.
 */
#include "win32/VerticalScroll.h"

#include <algorithm>

namespace v3::win32 {

void VerticalScroll::setHeights(HWND window, int content, int view) noexcept {
    window_ = window;
    content_ = content;
    view_ = view;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar's last position is nMax - nPage + 1: content 1000 and view 300 give 999 - 300 + 1 =
    // 700, the same limit scrollTo sets.
    info.nMax = content > view ? content - 1 : 0;
    info.nPage = content > view ? static_cast<UINT>(view) : 0;
    info.nPos = 0;
    ::SetScrollInfo(window, SB_VERT, &info, TRUE);
    ::ShowScrollBar(window, SB_VERT, content > view);
    scrollTo(0);
}

bool VerticalScroll::handle(UINT message, WPARAM wParam) noexcept {
    if (!window_ || content_ <= view_) return false;
    if (message == WM_MOUSEWHEEL) {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        scrollTo(position_ - notches * 3 * lineStep());
        return true;
    }
    if (message != WM_VSCROLL) return false;
    // The message itself carries only 16 bits of thumb position, so the full value is asked for.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(window_, SB_VERT, &info);
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        scrollTo(position_ - lineStep());
        break;
    case SB_LINEDOWN:
        scrollTo(position_ + lineStep());
        break;
    case SB_PAGEUP:
        scrollTo(position_ - view_);
        break;
    case SB_PAGEDOWN:
        scrollTo(position_ + view_);
        break;
    case SB_TOP:
        scrollTo(0);
        break;
    case SB_BOTTOM:
        // Past the end on purpose: scrollTo cuts it to content_ - view_.
        scrollTo(content_);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        scrollTo(info.nTrackPos);
        break;
    default:
        break;
    }
    return true;
}

void VerticalScroll::reveal(HWND control) noexcept {
    if (!window_ || content_ <= view_ || !control || !::IsChild(window_, control)) return;
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    // In the window's client coordinates: 0 is the top of what is shown.
    if (rect.top < 0) scrollTo(position_ + rect.top - lineStep() / 2);
    else if (rect.bottom > view_) scrollTo(position_ + rect.bottom - view_ + lineStep() / 2);
}

void VerticalScroll::scrollTo(int position) noexcept {
    // The inner max keeps the upper bound from going below 0 when the content is shorter than the
    // view, as clamp requires.
    const int next = std::clamp(position, 0, std::max(0, content_ - view_));
    if (next == position_) return;
    ::ScrollWindowEx(window_, 0, position_ - next, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    position_ = next;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = next;
    ::SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

}  // namespace v3::win32
