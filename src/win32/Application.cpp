#include "win32/Application.h"

#include <algorithm>

#include "win32/CallbackGuard.h"
#include "win32/Dialog.h"

namespace v3::win32 {

namespace {
Application* g_current = nullptr;
}

Application::Application() noexcept { g_current = this; }

Application::~Application() {
    // Cleared only while it still points here, since a later Application may have taken the place.
    if (g_current == this) g_current = nullptr;
}

Application* Application::current() noexcept { return g_current; }

int Application::run() noexcept {
    const bool started = guardCallback("InitInstance", false, [&] { return InitInstance(); });
    int quitCode = 0;
    if (started) {
        MSG message;
        for (;;) {
            const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) {
                quitCode = static_cast<int>(message.wParam);
                break;
            }
            // -1 means GetMessageW failed and left no message to dispatch; the loop ends with the
            // quit code still 0.
            if (got == -1) break;
            dispatchQueued(message);
        }
    }
    return guardCallback("ExitInstance", quitCode, [&] { return ExitInstance(quitCode); });
}

void Application::dispatchQueued(MSG& message, HWND modalDialog) noexcept {
    if (guardCallback("PreTranslateMessage", false, [&] { return PreTranslateMessage(message); })) return;
    if (modalDialog && ::IsDialogMessageW(modalDialog, &message)) return;
    if (isDialogMessage(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

bool Application::isDialogMessage(MSG& message) noexcept {
    if (!message.hwnd) return false;
    for (HWND dialog : modelessDialogs_) {
        if (dialog != message.hwnd && !::IsChild(dialog, message.hwnd)) continue;
        Dialog* owner = Dialog::fromHandle(dialog);
        if (owner &&
            guardCallback("dialog PreTranslateMessage", false, [&] { return owner->PreTranslateMessage(message); }))
            return true;
        if (::IsDialogMessageW(dialog, &message)) return true;
    }
    return false;
}

void Application::addModelessDialog(HWND dialog) noexcept {
    guardCallback("addModelessDialog", 0, [&] {
        // A window is listed once however often it is added, so it is not offered the same message
        // twice.
        if (std::find(modelessDialogs_.begin(), modelessDialogs_.end(), dialog) == modelessDialogs_.end())
            modelessDialogs_.push_back(dialog);
        return 0;
    });
}

void Application::removeModelessDialog(HWND dialog) noexcept {
    modelessDialogs_.erase(std::remove(modelessDialogs_.begin(), modelessDialogs_.end(), dialog),
                           modelessDialogs_.end());
}

}  // namespace v3::win32
