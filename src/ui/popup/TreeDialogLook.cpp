// How the popup looks: tree colours, opacity, the font, the remembered size and the
// painted bevelled border.
#include "ui/popup/TreeDialog.h"

#include <utility>

#include "core/config/Init.h"
#include "platform/Platform.h"
#include "core/popup/PopupTree.h"
#include "win32/Guards.h"
#include "win32/WideText.h"

namespace v3::ui {

namespace {

constexpr int kBaseDpi = 96;
constexpr double kLightShade = 1.2;
constexpr double kDarkShade = 0.8;

}  // namespace

int CMyTreeDialog::windowDpi() const {
    const UINT dpi = ::GetDpiForWindow(Window::handle());
    return dpi ? static_cast<int>(dpi) : kBaseDpi;
}

void CMyTreeDialog::applyTreeColours() {
    const CInit& init = controller_.settings();
    const std::array<ColorValue, 3> colours{init.treeviewStyleBackgroundColor, init.treeviewStyleTextColor,
                                            init.treeviewStyleBorderColor};
    if (treeColours_ == colours) return;
    treeColours_ = colours;
    ::SendMessageW(tree(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(toColorRef(colours[0])));
    ::SendMessageW(tree(), TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(toColorRef(colours[1])));
    ::SendMessageW(tree(), TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(toColorRef(colours[2])));
}

void CMyTreeDialog::onShowWindow(bool shown) {
    redrawFrame();
    if (shown) {
        applyShownLook();
        return;
    }
    if (!font_) return;
    // The size the user dragged the frame to is the next popup's, kept at 96 DPI.
    HWND self = Window::handle();
    RECT outer{};
    ::GetWindowRect(self, &outer);
    const int dpi = windowDpi();
    controller_.rememberSize(::MulDiv(outer.right - outer.left, kBaseDpi, dpi),
                             ::MulDiv(outer.bottom - outer.top, kBaseDpi, dpi));
}

void CMyTreeDialog::applyShownLook() {
    HWND self = Window::handle();
    const CInit& init = controller_.settings();
    const LONG_PTR exStyle = ::GetWindowLongPtrW(self, GWL_EXSTYLE);
    // A style is set only when it changes: each change costs the window a round of
    // style messages while the user waits for the popup.
    if (const auto alpha = opacityAlpha(init.treeviewOpacity)) {
        if (!(exStyle & WS_EX_LAYERED)) ::SetWindowLongPtrW(self, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(self, 0, static_cast<BYTE>(*alpha), LWA_ALPHA);
    } else if (exStyle & WS_EX_LAYERED) {
        ::SetWindowLongPtrW(self, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
    // The size is in tenths of a point, as a point font takes it.
    const int height = -::MulDiv(init.treeviewStyleFontSize, windowDpi(), 720);
    const std::wstring face = win32::toWide(init.treeviewStyleFontName);
    // The font of the last popup while the style keeps it: a new one makes the tree
    // measure its items again, which a popup should not wait for.
    LOGFONTW current{};
    if (font_ && ::GetObjectW(font_.get(), sizeof current, &current) && current.lfHeight == height &&
        face == current.lfFaceName)
        return;
    win32::FontOwner font(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    ::SendMessageW(tree(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);  // the old font goes once the tree no longer uses it
}

void CMyTreeDialog::paintBorder() {
    HWND self = Window::handle();
    const win32::WindowDC windowDc(self, win32::WindowDC::Area::WholeWindow);
    HDC dc = windowDc.get();
    if (!dc) return;
    RECT window{};
    ::GetWindowRect(self, &window);
    const Rect bounds{0, 0, window.right - window.left, window.bottom - window.top};
    win32::PenOwner pens[3] = {
        win32::PenOwner(::CreatePen(PS_SOLID, 1, toColorRef(borderColor_))),
        win32::PenOwner(::CreatePen(PS_SOLID, 1, toColorRef(scaleColor(borderColor_, kLightShade)))),
        win32::PenOwner(::CreatePen(PS_SOLID, 1, toColorRef(scaleColor(borderColor_, kDarkShade)))),
    };
    const win32::SelectedObject selected(dc, pens[0].get());
    for (const BorderLine& line : borderLines(bounds)) {
        ::SelectObject(dc, pens[line.shade].get());
        ::MoveToEx(dc, line.from.x, line.from.y, nullptr);
        ::LineTo(dc, line.corner.x, line.corner.y);
        ::LineTo(dc, line.to.x, line.to.y);
    }
    keepOwnBorder();
}

// Non-client rendering by the desktop compositor would paint over our border. The
// compositor's library comes from the system folder, loaded once per window.
void CMyTreeDialog::keepOwnBorder() {
    const auto setAttribute =
        compositor_.function<HRESULT WINAPI(HWND, DWORD, LPCVOID, DWORD)>("DwmSetWindowAttribute");
    if (!setAttribute) return;
    constexpr DWORD kNcRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
    constexpr DWORD kAllowNcPaint = 4;       // DWMWA_ALLOW_NCPAINT
    const int disabled = 1;                  // DWMNCRP_DISABLED
    const BOOL no = FALSE;
    setAttribute(Window::handle(), kNcRenderingPolicy, &disabled, sizeof(disabled));
    setAttribute(Window::handle(), kAllowNcPaint, &no, sizeof(no));
}

}  // namespace v3::ui
