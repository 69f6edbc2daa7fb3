// The floor of the popup latency: the least a popup program can do on a hotkey. It
// registers Alt+X for its thread and keeps a hidden topmost window with a tree view of 20
// items; on the hotkey it places and shows the window, takes the foreground and focuses
// the tree. Esc hides the window again. It ends on WM_CLOSE.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

constexpr wchar_t kClassName[] = L"V3Floor";
constexpr int kHotkeyId = 0;
constexpr int kItems = 20;
bool hotkeyRegistered = false;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The driver asks whether the hotkey is held, as it asks the program.
    static const UINT holdsHotkey = RegisterWindowMessageW(L"Vrilo3SE.HoldsHotkey");
    if (message == holdsHotkey)
        return hotkeyRegistered && (wParam & 0xF) == MOD_ALT && static_cast<UINT>(lParam) == 'X' ? 1 : 0;
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createTree(HWND parent, HINSTANCE instance) {
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 0, 0,
                                200, 300, parent, nullptr, instance, nullptr);
    for (int i = 0; i < kItems; ++i) {
        std::wstring label = L"item " + std::to_wstring(i + 1);
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = label.data();
        TreeView_InsertItem(tree, &insert);
    }
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    return tree;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"floor", WS_POPUP | WS_BORDER, 100,
                                  100, 200, 300, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    HWND tree = createTree(window, instance);
    // A refusal is tried again a few times, as the program does.
    for (int attempt = 0; attempt < 4 && !hotkeyRegistered; ++attempt) {
        hotkeyRegistered = RegisterHotKey(nullptr, kHotkeyId, MOD_ALT, 'X') != FALSE;
        if (!hotkeyRegistered) Sleep(20);
    }
    if (!hotkeyRegistered) return 2;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_HOTKEY && message.hwnd == nullptr) {
            SetWindowPos(window, HWND_TOPMOST, 100, 100, 200, 300, SWP_SHOWWINDOW);
            SetForegroundWindow(window);
            SetFocus(tree);
            continue;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            ShowWindow(window, SW_HIDE);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UnregisterHotKey(nullptr, kHotkeyId);
    return 0;
}
