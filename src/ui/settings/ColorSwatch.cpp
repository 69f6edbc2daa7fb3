#include "ui/settings/ColorSwatch.h"

#include "win32/Guards.h"
#include "win32/Handles.h"

namespace v3::ui {

void CPaletStatic::setColor(COLORREF color) noexcept {
    color_ = color;
    if (exists()) ::InvalidateRect(handle(), nullptr, TRUE);
}

bool CPaletStatic::OnPaint() {
    const win32::PaintGuard paint(handle());
    if (!paint.dc()) return true;
    RECT client{};
    ::GetClientRect(handle(), &client);
    const win32::BrushOwner brush(::CreateSolidBrush(color_));
    ::FillRect(paint.dc(), &client, brush.get());
    return true;
}

}  // namespace v3::ui
