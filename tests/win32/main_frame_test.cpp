// The hidden main frame's wiring (under Wine): each message the frame gets reaches the
// controller as the call it stands for, and nothing else does.
#include <windows.h>

#include <string>
#include <vector>

#include "TestMain.h"
#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "ui/MainFrame.h"

namespace v3::ui {
namespace {

// Records every call of the frame as one line.
class FakeMainFrameController : public MainFrameController {
public:
    std::vector<std::string> calls;
    bool holds = false;
    bool sessionWasEnding = true;

    void onNotifyIcon(unsigned mouseMessage) override { calls.push_back("icon " + std::to_string(mouseMessage)); }
    void onClipboardUpdate() override { calls.push_back("clipboard"); }
    void onIconMenuCommand(int commandId) override { calls.push_back("command " + std::to_string(commandId)); }
    void OnExit(ExitCause cause) override {
        calls.push_back(cause == ExitCause::EndOfSession ? "exit end-of-session" : "exit");
    }
    bool OnEndSessionCancelled() override {
        calls.push_back("end cancelled");
        return sessionWasEnding;
    }
    bool holdsHotkey(unsigned modifiers, unsigned keyCode) override {
        calls.push_back("holds " + std::to_string(modifiers) + " " + std::to_string(keyCode));
        return holds;
    }
};

using Calls = std::vector<std::string>;

V3_TEST(mainFrameHandsEachMessageToItsController) {
    FakeMainFrameController controller;
    CMainFrame frame(controller);
    REQUIRE(frame.create());
    const HWND window = frame.window();

    ::SendMessageW(window, WM_NOTIFY_ICON, 4, WM_LBUTTONUP);
    ::SendMessageW(window, WM_CLIPBOARDUPDATE, 0, 0);
    ::SendMessageW(window, WM_COMMAND, ID_ABOUT, 0);
    controller.holds = true;
    const UINT holdsHotkey = ::RegisterWindowMessageW(L"Vrilo3SE.HoldsHotkey");
    CHECK(::SendMessageW(window, holdsHotkey, MOD_CONTROL, 'J') == 1);
    CHECK(::SendMessageW(window, WM_QUERYENDSESSION, 0, 0) == TRUE);
    ::SendMessageW(window, WM_ENDSESSION, FALSE, 0);  // the sign-out was stopped
    CHECK(::IsWindow(window));
    CHECK(controller.calls ==
          (Calls{"icon " + std::to_string(WM_LBUTTONUP), "clipboard", "command " + std::to_string(ID_ABOUT),
                 "holds 2 74", "exit end-of-session", "end cancelled"}));

    // "Exit(&X)" ends the program: the controller saves, then the frame goes.
    controller.calls.clear();
    ::SendMessageW(window, WM_COMMAND, ID_EXIT, 0);
    CHECK(controller.calls == Calls{"exit"});
    CHECK(!::IsWindow(window));
    MSG quit{};
    CHECK(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // the loop would end now
}

}  // namespace
}  // namespace v3::ui
