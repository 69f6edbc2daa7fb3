// The floor of the popup latency: the least a program can do on a hotkey. It registers
// Alt+X for its thread, and on the hotkey shows a window it created hidden at start and
// takes the foreground; Esc hides the window again. It ends on WM_CLOSE.
#include <windows.h>

namespace {

constexpr wchar_t kClassName[] = L"V3Floor";
constexpr int kHotkeyId = 0;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) ShowWindow(window, SW_HIDE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"floor", WS_POPUP | WS_BORDER, 100, 100, 200, 300,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    if (!RegisterHotKey(nullptr, kHotkeyId, MOD_ALT, 'X')) return 2;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_HOTKEY && message.hwnd == nullptr) {
            ShowWindow(window, SW_SHOW);
            SetForegroundWindow(window);
            SetFocus(window);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UnregisterHotKey(nullptr, kHotkeyId);
    return 0;
}
