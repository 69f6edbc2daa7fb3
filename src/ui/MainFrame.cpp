#include "ui/MainFrame.h"

#include <clocale>

#include "base/ResourceIds.h"
#include "win32/Resources.h"

namespace v3::ui {

namespace {

constexpr int kFrameWidth = 185;
constexpr int kFrameHeight = 256;
constexpr int kFramePosition = -500;
constexpr UINT kFirstPaneId = 0xE900;  // the child view's id, as frame views have it
constexpr wchar_t kChildViewClass[] = L"Vrilo3ChildView";

}  // namespace

bool CChildView::create(HWND frame) noexcept {
    registerClass({kChildViewClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, nullptr,
                   ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)});
    RECT client{};
    ::GetClientRect(frame, &client);
    return createWindow(WS_EX_CLIENTEDGE, kChildViewClass, Text(), WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                        client.bottom, frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstPaneId)));
}

CMainFrame::CMainFrame(MainFrameController& app) : app_(app) {
    std::setlocale(LC_ALL, "");
    menu_ = win32::loadMenu(IDR_MAINFRAME);
}

CMainFrame::~CMainFrame() { removeIcon(); }

bool CMainFrame::create() noexcept {
    // A shared icon: the system keeps it for the class, nobody destroys it.
    HICON programIcon = ::LoadIconW(win32::programModule(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    registerClass({kClassName, 0, programIcon, nullptr, nullptr, nullptr});
    if (!createWindow(0, kClassName, win32::loadString(IDS_APP_TITLE), WS_SYSMENU | WS_MINIMIZEBOX, kFramePosition,
                      kFramePosition, kFrameWidth, kFrameHeight, nullptr, nullptr))
        return false;
    ::ShowWindow(window(), SW_HIDE);
    ::UpdateWindow(window());
    return true;
}

bool CMainFrame::OnCreate(const CREATESTRUCTW& create) {
    if (!childView_.create(window())) return false;
    normalIcon_ = win32::loadIcon(IDI_NORMAL, 16);
    stockIcon_ = win32::loadIcon(IDI_STOCK, 16);
    addIcon();
    return true;
}

// The frame's end is the program's end.
void CMainFrame::OnDestroy() {
    removeIcon();
    ::PostQuitMessage(0);
}

bool CMainFrame::OnCommand(int id, int notifyCode, HWND control) {
    if (id == ID_EXIT) {
        app_.OnExit(ExitCause::Exit);
        removeIcon();
        destroy();
        return true;
    }
    app_.onIconMenuCommand(id);
    return true;
}

bool CMainFrame::OnSetFocus(HWND previous) {
    ::SetFocus(childView_.handle());
    return true;
}

// The logon ends: save and agree. There is no time for questions: a save that fails
// leaves the session's data in an emergency copy that the next start names.
std::optional<bool> CMainFrame::OnQueryEndSession(LPARAM reason) {
    app_.OnExit(ExitCause::EndOfSession);
    removeIcon();
    return true;
}

// Everything is saved by now; ending the loop lets the program finish in order before the
// system ends it. A cancelled end (the sign-out was stopped) brings the program back.
bool CMainFrame::OnEndSession(bool ending, LPARAM reason) {
    if (ending) destroy();
    else if (app_.OnEndSessionCancelled()) notifyIcon_.addAgain();
    return true;
}

}  // namespace v3::ui
