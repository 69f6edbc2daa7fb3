#pragma once
// CPaletStatic: the colour swatch beside a colour field, a static control that paints
// itself in one colour.
#include <windows.h>

#include "win32/Window.h"

namespace v3::ui {

class CPaletStatic : public win32::Window {
public:
    bool attach(HWND control) noexcept { return subclass(control); }
    COLORREF color() const noexcept { return color_; }
    void setColor(COLORREF color) noexcept;

protected:
    bool OnPaint() override;

private:
    COLORREF color_ = 0;
};

}  // namespace v3::ui
