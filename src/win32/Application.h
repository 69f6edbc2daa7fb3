#pragma once
// The application shell: InitInstance, the message loop and ExitInstance. Every
// queued message goes first to PreTranslateMessage (where the program takes its
// thread messages and hotkeys), then to the modeless dialogs, then to its window.
#include <windows.h>

#include <vector>

namespace v3::win32 {

class Application {
public:
    Application() noexcept;
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one shell of the process, or null.
    static Application* current() noexcept;

    // InitInstance; when it agrees, the loop until WM_QUIT; then ExitInstance in any
    // case. Returns the process exit code.
    int run() noexcept;

    // One message taken from the queue, the usual way. `modalDialog`, when given, is
    // the dialog whose own loop took the message.
    void dispatchQueued(MSG& message, HWND modalDialog = nullptr) noexcept;

    void addModelessDialog(HWND dialog) noexcept;
    void removeModelessDialog(HWND dialog) noexcept;

protected:
    // False ends the program at once (ExitInstance still runs).
    virtual bool InitInstance() = 0;
    // Returns the exit code; `quitCode` is the WM_QUIT code, or 0 after a refused start.
    virtual int ExitInstance(int quitCode) { return quitCode; }
    // True when the message was handled and must not be dispatched.
    virtual bool PreTranslateMessage(MSG& message) { return false; }

private:
    bool isDialogMessage(MSG& message) noexcept;

    std::vector<HWND> modelessDialogs_;
};

}  // namespace v3::win32
