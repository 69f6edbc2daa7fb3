#include "win32/Window.h"

#include <commctrl.h>

#include "win32/CallbackGuard.h"
#include "win32/Check.h"
#include "win32/Resources.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {
constexpr UINT_PTR kSubclassId = 0x7633;  // one subclass of ours per control
}

Window::~Window() {
    if (!hwnd_) return;
    HWND window = hwnd_;
    const Kind kind = kind_;
    // The tie is cut before DestroyWindow, so the closing messages go to the system and not to an
    // object whose derived part is already gone. OnDestroy and OnFinalMessage therefore do not run
    // from here.
    forget();
    if (kind == Kind::Subclassed) return;
    ::DestroyWindow(window);
}

void Window::destroy() noexcept {
    // Unlike in the destructor, the object stays tied, so it still receives WM_DESTROY and
    // WM_NCDESTROY, and the latter clears hwnd_. A subclassed control belongs to someone else and
    // is left alone.
    if (hwnd_ && kind_ != Kind::Subclassed) ::DestroyWindow(hwnd_);
}

bool Window::registerClass(const WindowClass& windowClass) noexcept {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // A class that is already registered under this name is kept as it is, and the settings passed
    // in are not applied.
    if (::GetClassInfoExW(programModule(), windowClass.name, &info)) return true;
    info.cbSize = sizeof(info);
    info.style = windowClass.style;
    info.lpfnWndProc = &Window::windowProcedure;
    info.hInstance = programModule();
    info.hIcon = windowClass.icon;
    info.hIconSm = windowClass.smallIcon;
    info.hCursor = windowClass.cursor ? windowClass.cursor : ::LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = windowClass.background;
    info.lpszClassName = windowClass.name;
    return ::RegisterClassExW(&info) != 0;
}

bool Window::createWindow(DWORD exStyle, const wchar_t* className, const Text& title, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menuOrId) noexcept {
    if (hwnd_) return false;
    kind_ = Kind::Created;
    const std::wstring wideTitle = toWide(title);
    HWND created = V3_CHECK(::CreateWindowExW(exStyle, className, wideTitle.c_str(), style, x, y, width, height, parent,
                                              menuOrId, programModule(), this));
    if (!created) {
        forget();
        return false;
    }
    return true;
}

bool Window::subclass(HWND control) noexcept {
    if (hwnd_ || !control) return false;
    if (!::SetWindowSubclass(control, &Window::subclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    hwnd_ = control;
    kind_ = Kind::Subclassed;
    return true;
}

void Window::forget() noexcept {
    if (hwnd_) {
        switch (kind_) {
        case Kind::Created:
            ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
            break;
        case Kind::Dialog:
            ::SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
            break;
        case Kind::Subclassed:
            ::RemoveWindowSubclass(hwnd_, &Window::subclassProcedure, kSubclassId);
            break;
        case Kind::None:
            break;
        }
    }
    hwnd_ = nullptr;
    kind_ = Kind::None;
}

LRESULT CALLBACK Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self && message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(create->lpCreateParams);
        if (self) {
            // Both links are needed before the message is routed: default handling uses hwnd_, and
            // the next message finds the object through the user data.
            self->hwnd_ = window;
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after the object let go.
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->route(message, wParam, lParam);
}

LRESULT CALLBACK Window::subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) noexcept {
    auto* object = reinterpret_cast<Window*>(self);
    // hwnd_ is set only after SetWindowSubclass has succeeded, so messages that arrive before
    // that, or after forget, pass straight on to the control.
    if (!object || object->hwnd_ != window) return ::DefSubclassProc(window, message, wParam, lParam);
    return object->route(message, wParam, lParam);
}

LRESULT Window::route(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // The fallback result 0 is also a valid answer, so this flag tells a throw apart: it is
    // cleared only when handleMessage returns.
    bool escaped = true;
    LRESULT result = guardCallback("window procedure", LRESULT{0}, [&] {
        const LRESULT handled = handleMessage(message, wParam, lParam);
        escaped = false;
        return handled;
    });
    if (escaped) {
        // A window whose creation threw is not created; any other message still gets
        // the system's handling.
        if (message == WM_CREATE) result = -1;
        else if (message == WM_NCCREATE) result = FALSE;
        else if (message != WM_NCDESTROY) result = defaultHandling(message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Comes after the message was handled, since default handling still needs hwnd_ and kind_.
        // OnFinalMessage then finds the object without a window, and no member is touched after
        // it.
        forget();
        guardCallback("final message", 0, [&] {
            OnFinalMessage();
            return 0;
        });
    }
    return result;
}

LRESULT Window::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (kind_) {
    case Kind::Subclassed:
        return ::DefSubclassProc(hwnd_, message, wParam, lParam);
    case Kind::Dialog:
        dialogHandled_ = false;
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto handled = OnMessage(message, wParam, lParam)) return *handled;
    switch (message) {
    case WM_CREATE:
        return OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
        break;
    case WM_NOTIFY:
        if (auto result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam))) return *result;
        break;
    case WM_TIMER:
        if (OnTimer(wParam)) return 0;
        break;
    case WM_SIZE:
        if (OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam))) return 0;
        break;
    case WM_SETFOCUS:
        if (OnSetFocus(reinterpret_cast<HWND>(wParam))) return 0;
        break;
    case WM_KILLFOCUS:
        if (OnKillFocus(reinterpret_cast<HWND>(wParam))) return 0;
        break;
    case WM_CLOSE:
        if (OnClose()) return 0;
        break;
    case WM_PAINT:
        if (OnPaint()) return 0;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam), lParam)) return 0;
        break;
    case WM_CHAR:
        if (OnChar(static_cast<wchar_t>(wParam), lParam)) return 0;
        break;
    case WM_ACTIVATE:
        if (OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
        break;
    case WM_QUERYENDSESSION:
        if (auto agree = OnQueryEndSession(lParam)) return *agree ? TRUE : FALSE;
        break;
    case WM_ENDSESSION:
        if (OnEndSession(wParam != FALSE, lParam)) return 0;
        break;
    case WM_HELP:
        if (OnHelp()) return TRUE;
        break;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

}  // namespace v3::win32
