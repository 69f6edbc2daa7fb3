#include "win32/platform/Win32Windows.h"

#include <windows.h>
#include <oleacc.h>
#include <shellscalingapi.h>

#include "win32/CallbackGuard.h"
#include "win32/Check.h"
#include "win32/HandleValues.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"
#include "win32/WorkArea.h"
#include "win32/platform/WindowProcess.h"

namespace v3::win32 {

namespace {

// A hung target must not freeze the program: synchronous messages give up after this.
constexpr UINT kSendTimeoutMs = 2000;

// Guarded like the window procedures: a list that cannot grow ends the enumeration.
BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM context) noexcept {
    return guardCallback("collectMonitor", FALSE, [&] {
        MONITORINFO info{};
        // GetMonitorInfoW rejects a structure whose size is not filled in first.
        info.cbSize = sizeof info;
        if (!V3_CHECK(::GetMonitorInfoW(monitor, &info))) return FALSE;  // the list ends here
        // The context is the address of the vector in monitorRects; it stays valid because
        // EnumDisplayMonitors returns only after the last callback.
        reinterpret_cast<std::vector<Rect>*>(context)->push_back(toRect(info.rcMonitor));
        return TRUE;
    });
}

// Releases a COM interface pointer at the end of the scope.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    // A copy would release the same reference a second time.
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface* get() const noexcept { return pointer_; }
    // Meant for an empty holder: the callee overwrites the pointer, and one already held would
    // lose its Release.
    void** out() noexcept { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace

WindowHandle Win32Windows::foregroundWindow() { return toWindowHandle(::GetForegroundWindow()); }

bool Win32Windows::setForegroundWindow(WindowHandle window) {
    return window && ::SetForegroundWindow(toHwnd(window)) != FALSE;
}

ThreadId Win32Windows::windowThread(WindowHandle window) {
    return window ? ::GetWindowThreadProcessId(toHwnd(window), nullptr) : 0;
}

ThreadId Win32Windows::currentThread() { return ::GetCurrentThreadId(); }

bool Win32Windows::attachThreadInput(ThreadId from, ThreadId to, bool attach) {
    // The system refuses to attach a thread to itself or to one without a message queue. Detaching
    // takes the same pair in the same order.
    return ::AttachThreadInput(from, to, attach ? TRUE : FALSE) != FALSE;
}

WindowHandle Win32Windows::focusedWindow() { return toWindowHandle(::GetFocus()); }

// Returns the window that had the focus before. Null can mean failure or that no window had it.
WindowHandle Win32Windows::setFocus(WindowHandle window) { return toWindowHandle(::SetFocus(toHwnd(window))); }

// Thread 0 asks about the foreground thread. The caret rectangle is in client coordinates of the
// caret window, so it needs clientToScreen before it is compared with screen positions.
std::optional<GuiThreadInfo> Win32Windows::guiThreadInfo(ThreadId thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info)) return std::nullopt;
    constexpr DWORD kMenuModes = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
    return GuiThreadInfo{toWindowHandle(info.hwndActive), toWindowHandle(info.hwndFocus),
                         toWindowHandle(info.hwndCaret), toRect(info.rcCaret), (info.flags & kMenuModes) != 0};
}

std::optional<Point> Win32Windows::caretPosition() {
    POINT caret{};
    if (!::GetCaretPos(&caret)) return std::nullopt;
    return toPoint(caret);
}

// Asks the window's accessibility object for its caret, for programs that draw their own instead
// of using the system caret. The result is already in screen coordinates.
std::optional<Rect> Win32Windows::accessibleCaret(WindowHandle window) {
    if (!window) return std::nullopt;
    const auto accessibleObject =
        accessibility_.function<HRESULT WINAPI(HWND, DWORD, REFIID, void**)>("AccessibleObjectFromWindow");
    if (!accessibleObject) return std::nullopt;
    ComPointer<IAccessible> caret;
    if (FAILED(accessibleObject(toHwnd(window), static_cast<DWORD>(OBJID_CARET), __uuidof(IAccessible), caret.out())) ||
        !caret.get())
        return std::nullopt;
    VARIANT self{};  // what VariantInit makes, without linking its library for it
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0, top = 0, width = 0, height = 0;
    // Only a caret without any extent counts as missing: width 0 with height 16 is accepted.
    // Location 100, 200 with size 1 by 16 becomes the rectangle 100, 200, 101, 216.
    if (FAILED(caret.get()->accLocation(&left, &top, &width, &height, self)) || (width <= 0 && height <= 0))
        return std::nullopt;
    return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                static_cast<int>(top + height)};
}

Point Win32Windows::clientToScreen(WindowHandle window, Point point) {
    POINT converted = toPOINT(point);
    // On failure the point comes back unconverted, and the caller cannot tell.
    if (!::ClientToScreen(toHwnd(window), &converted)) return point;
    return toPoint(converted);
}

std::uint32_t Win32Windows::foregroundLockTimeout() {
    DWORD timeout = 0;
    if (!::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0)) return 0;
    return timeout;
}

// The number itself travels in the pointer parameter, whereas the query above passes an address to
// be filled.
void Win32Windows::setForegroundLockTimeout(std::uint32_t ms) {
    // Neither saved to the profile nor broadcast: a broadcast would wait on every hung window.
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(ms)), 0);
}

Point Win32Windows::cursorPosition() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return toPoint(cursor);
}

std::optional<Rect> Win32Windows::windowRect(WindowHandle window) {
    RECT rect{};
    if (!window || !::GetWindowRect(toHwnd(window), &rect)) return std::nullopt;
    return toRect(rect);
}

std::optional<Rect> Win32Windows::desktopRect() {
    const HWND desktop = ::GetDesktopWindow();
    RECT rect{};
    if (!desktop || !::GetWindowRect(desktop, &rect)) return std::nullopt;
    return toRect(rect);
}

int Win32Windows::monitorCount() { return ::GetSystemMetrics(SM_CMONITORS); }

// Can differ from monitorCount: the enumeration may include invisible mirroring monitors, and it
// stops early when a monitor cannot be queried.
std::vector<Rect> Win32Windows::monitorRects() {
    std::vector<Rect> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::optional<Rect> Win32Windows::workArea(Point point) {
    const std::optional<RECT> work = workAreaAt(POINT{point.x, point.y});
    if (!work) return std::nullopt;
    return toRect(*work);
}

ScreenMetrics Win32Windows::screenMetrics() {
    // The second value is the client height of a full-screen window on the primary monitor, the
    // first that monitor's whole width.
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN),
            ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int Win32Windows::monitorDpi(Point point) {
    constexpr int kDefaultDpi = 96;
    // A point outside every monitor takes the nearest one, so the default is left for failed
    // queries.
    const HMONITOR monitor = ::MonitorFromPoint(toPOINT(point), MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0, dpiY = 0;
    if (!monitor || FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiY == 0)
        return kDefaultDpi;
    return static_cast<int>(dpiY);
}

WindowHandle Win32Windows::findWindow(const Text& className) {
    return toWindowHandle(::FindWindowW(toWide(className).c_str(), nullptr));
}

WindowHandle Win32Windows::findChildWindow(WindowHandle parent, const Text& className) {
    // With a null parent FindWindowExW would search the top-level windows instead.
    if (!parent) return 0;
    return toWindowHandle(::FindWindowExW(toHwnd(parent), nullptr, toWide(className).c_str(), nullptr));
}

bool Win32Windows::isWindow(WindowHandle window) { return window && ::IsWindow(toHwnd(window)) != FALSE; }

// The qualifier selects the free function; unqualified, the name would find this method.
Text Win32Windows::windowText(WindowHandle window) { return win32::windowText(toHwnd(window)); }

Text Win32Windows::windowClassName(WindowHandle window) {
    wchar_t name[256] = {};
    const int length = window ? ::GetClassNameW(toHwnd(window), name, 256) : 0;
    return fromWide(std::wstring_view(name, static_cast<std::size_t>(length > 0 ? length : 0)));
}

std::optional<Text> Win32Windows::processImagePath(WindowHandle window) {
    const KernelHandle process = openWindowProcess(toHwnd(window));
    if (!process) return std::nullopt;
    std::wstring path(32768, L'\0');
    // Goes in as the buffer's capacity and comes out as the characters written without the
    // terminator, which is where the view ends.
    DWORD length = static_cast<DWORD>(path.size());
    if (!::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return std::nullopt;
    return fromWide(std::wstring_view(path.data(), length));
}

bool Win32Windows::postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // True means queued, not handled.
    return window && ::PostMessageW(toHwnd(window), message, wParam, lParam) != FALSE;
}

std::intptr_t Win32Windows::sendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    return sendMessageWithin(window, message, wParam, lParam, kSendTimeoutMs).value_or(0);
}

std::optional<std::intptr_t> Win32Windows::sendMessageWithin(WindowHandle window, unsigned message,
                                                             std::uintptr_t wParam, std::intptr_t lParam,
                                                             std::uint32_t timeoutMs) {
    if (!window) return std::nullopt;
    DWORD_PTR result = 0;
    // SMTO_NORMAL: messages other threads send us meanwhile are still handled, so a
    // target that asks us something while it works does not wait for itself.
    if (!::SendMessageTimeoutW(toHwnd(window), message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs,
                               &result))
        return std::nullopt;
    return static_cast<std::intptr_t>(result);
}

}  // namespace v3::win32
