#pragma once
// The one window base class. A single static window procedure finds the object
// (stored at creation) and calls handleMessage, which dispatches to typed OnXxx
// handlers; a derived window overrides only the handlers it needs. No exception
// leaves the procedure: it is logged and the message gets its default handling.
//
// Three kinds of window use it: windows created by the object (createWindow), controls
// that exist already and are routed through the object (subclass), and dialogs (Dialog).
#include <windows.h>

#include <optional>

#include "base/Text.h"

namespace v3::win32 {

struct WindowClass {
    const wchar_t* name = nullptr;
    UINT style = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

class Window {
public:
    Window() = default;
    // A window the object created (or a dialog) is destroyed without calling the derived
    // handlers, which are gone by then; a subclassed control is handed back.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const noexcept { return hwnd_; }
    bool exists() const noexcept { return hwnd_ != nullptr; }
    // DestroyWindow, with the derived handlers still called.
    void destroy() noexcept;

    // Registers a class whose procedure is the shared one; registering a name again is harmless.
    static bool registerClass(const WindowClass& windowClass) noexcept;

protected:
    // Creates a window of a class registered with registerClass; OnCreate runs inside.
    bool createWindow(DWORD exStyle, const wchar_t* className, const Text& title, DWORD style, int x, int y, int width,
                      int height, HWND parent, HMENU menuOrId) noexcept;
    // Routes an existing control through this object (SetWindowSubclass).
    bool subclass(HWND control) noexcept;

    // Dispatches to the typed handlers; what they leave goes to defaultHandling.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The system's handling: DefWindowProc, the control's own procedure, or for a
    // dialog "not handled".
    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    // ---- Typed handlers. Each returns whether it handled the message.
    // Any message, before the typed handlers (the program's own messages, notifications
    // of the system); nothing: go on.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) { return std::nullopt; }
    // False makes the creation fail.
    virtual bool OnCreate(const CREATESTRUCTW& create) { return true; }
    virtual void OnDestroy() {}
    virtual bool OnCommand(int id, int notifyCode, HWND control) { return false; }
    virtual std::optional<LRESULT> OnNotify(const NMHDR& header) { return std::nullopt; }
    virtual bool OnTimer(UINT_PTR id) { return false; }
    virtual bool OnSize(UINT kind, int width, int height) { return false; }
    virtual bool OnSetFocus(HWND previous) { return false; }
    virtual bool OnKillFocus(HWND next) { return false; }
    virtual bool OnClose() { return false; }
    virtual bool OnPaint() { return false; }
    virtual bool OnKeyDown(UINT virtualKey, LPARAM flags) { return false; }
    virtual bool OnChar(wchar_t character, LPARAM flags) { return false; }
    virtual bool OnActivate(UINT state, HWND other) { return false; }
    // Windows asks whether the logon may end; nothing: the default answer.
    virtual std::optional<bool> OnQueryEndSession(LPARAM reason) { return std::nullopt; }
    virtual bool OnEndSession(bool ending, LPARAM reason) { return false; }
    // F1 (WM_HELP, which a control hands on to its parent window); true when answered.
    virtual bool OnHelp() { return false; }
    // After the last message: the handle is gone.
    virtual void OnFinalMessage() {}

private:
    friend class Dialog;
    enum class Kind { None, Created, Subclassed, Dialog };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR self) noexcept;
    // handleMessage inside the exception guard, and the clean-up after WM_NCDESTROY.
    LRESULT route(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void forget() noexcept;

    HWND hwnd_ = nullptr;
    Kind kind_ = Kind::None;
    bool dialogHandled_ = false;  // set to false by defaultHandling of a dialog
};

}  // namespace v3::win32
