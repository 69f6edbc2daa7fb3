// v3late: a paste target that is busy when the paste key comes, as a loaded program is.
//
//   v3late.exe DELAY_MS [ignore]
//
// A window "Late Reader" (class V3LateReader) whose multi-line edit control reads the
// clipboard only DELAY_MS after each paste request (WM_PASTE, which Ctrl+V makes): what
// the clipboard holds by then is what it pastes. With "ignore" it never pastes at all, as
// a program where the paste key does nothing. It ends on WM_CLOSE.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"V3LateReader";
DWORD delayMs = 0;
bool ignorePastes = false;
WNDPROC editProcedure = nullptr;

LRESULT CALLBACK lateEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE) {
        if (ignorePastes) return 0;
        Sleep(delayMs);
    }
    return CallWindowProcW(editProcedure, window, message, wParam, lParam);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 400,
                                    300, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        editProcedure =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&lateEdit)));
        return edit ? 0 : -1;
    }
    case WM_SETFOCUS:
        if (HWND edit = GetWindow(window, GW_CHILD)) SetFocus(edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: v3late DELAY_MS [ignore]\n");
        return 2;
    }
    delayMs = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    ignorePastes = argc > 2 && std::wstring(argv[2]) == L"ignore";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, kClassName, L"Late Reader", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420, 340,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
