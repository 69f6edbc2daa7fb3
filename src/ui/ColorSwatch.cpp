#include "ui/ColorSwatch.h"

#include "win32/Handles.h"

namespace v3::app {

void CPaletStatic::setColor(COLORREF color) noexcept {
    color_ = color;
    if (exists()) ::InvalidateRect(handle(), nullptr, TRUE);
}

bool CPaletStatic::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(handle(), &paint);
    if (!dc) return true;
    RECT client{};
    ::GetClientRect(handle(), &client);
    const win32::BrushOwner brush(::CreateSolidBrush(color_));
    ::FillRect(dc, &client, brush.get());
    ::EndPaint(handle(), &paint);
    return true;
}

}  // namespace v3::app
