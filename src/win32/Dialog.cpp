#include "win32/Dialog.h"

#include <algorithm>

#include "win32/Application.h"
#include "win32/CallbackGuard.h"
#include "win32/Check.h"
#include "win32/Resources.h"
#include "win32/WorkArea.h"

namespace v3::win32 {

namespace {

// Messages whose result a dialog procedure returns directly instead of through DWLP_MSGRESULT.
bool returnsDirectly(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

// Centred on the monitor of its owner while the owner shows (the popup, another dialog),
// else on the monitor under the pointer (the notification icon was just used): the
// hidden main frame owns the dialogs of the icon's menu and sits in a corner. A dialog
// taller or wider than the work area starts at its top left; a resizable one is made to fit.
void placeOnMonitor(HWND window, HWND owner) noexcept {
    RECT outer{};
    if (!::GetWindowRect(window, &outer)) return;
    std::optional<RECT> work;
    if (owner && ::IsWindowVisible(owner)) {
        work = workAreaOf(owner);
    } else {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        work = workAreaAt(cursor);
    }
    if (!work) return;
    SIZE size{outer.right - outer.left, outer.bottom - outer.top};
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (::GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME) {
        size.cx = std::min(size.cx, work->right - work->left);
        size.cy = std::min(size.cy, work->bottom - work->top);
    } else {
        flags |= SWP_NOSIZE;
    }
    const POINT at = centredIn(*work, size);
    ::SetWindowPos(window, nullptr, at.x, at.y, size.cx, size.cy, flags);
}

}  // namespace

HWND Dialog::createFromTemplate(HWND parent) noexcept {
    // One object stands for one window at a time, so a second creation is refused while the first
    // window exists.
    if (exists()) return nullptr;
    kind_ = Kind::Dialog;
    HWND window = V3_CHECK(::CreateDialogParamW(resourceModuleFor(MAKEINTRESOURCEW(5) /* RT_DIALOG */, templateId_),
                                                MAKEINTRESOURCEW(templateId_), parent, &Dialog::dialogProcedure,
                                                reinterpret_cast<LPARAM>(this)));
    if (!window) forget();
    return window;
}

INT_PTR Dialog::runModal(HWND owner) noexcept {
    modal_ = true;
    ended_ = false;
    result_ = 0;
    HWND window = createFromTemplate(owner);
    if (!window) {
        modal_ = false;
        return 0;
    }
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    placeOnMonitor(window, owner);
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);

    Application* application = Application::current();
    while (!ended_ && exists()) {
        MSG message;
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is quitting: leave the quit message for the main loop.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            result_ = 0;
            break;
        }
        if (got == -1) break;
        if (guardCallback("dialog PreTranslateMessage", false, [&] { return PreTranslateMessage(message); })) continue;
        if (application) application->dispatchQueued(message, window);
        else if (!::IsDialogMessageW(window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // The owner is enabled before the dialog goes, so the activation returns to it.
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    destroy();
    modal_ = false;
    return result_;
}

Dialog* Dialog::fromHandle(HWND window) noexcept {
    // The dialog procedure identifies the window as one of this class. In other windows DWLP_USER
    // need not hold a Dialog pointer, so it is not read there.
    if (!window || ::GetWindowLongPtrW(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&Dialog::dialogProcedure))
        return nullptr;
    return reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
}

bool Dialog::createModeless(HWND parent) noexcept {
    modal_ = false;
    HWND window = createFromTemplate(parent);
    if (!window) return false;
    if (Application* application = Application::current()) application->addModelessDialog(window);
    return true;
}

void Dialog::endDialog(INT_PTR result) noexcept {
    // A modal dialog only records its result here; runModal destroys the window later, after the
    // owner has been enabled again.
    if (modal_) {
        result_ = result;
        ended_ = true;
        // Wake the loop in case it waits for a message.
        ::PostMessageW(handle(), WM_NULL, 0, 0);
    } else if (exists()) {
        ::ShowWindow(handle(), SW_HIDE);
    }
}

bool Dialog::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDOK || id == IDCANCEL) {
        endDialog(id);
        return true;
    }
    return false;
}

INT_PTR CALLBACK Dialog::dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!self && message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        if (!self) return FALSE;
        self->hwnd_ = window;
        ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        // An exception in OnInitDialog counts as TRUE: the dialog still opens and the system sets
        // the focus.
        return guardCallback("dialog initialisation", INT_PTR{TRUE},
                             [&] { return static_cast<INT_PTR>(self->OnInitDialog() ? TRUE : FALSE); });
    }
    // Messages such as WM_SETFONT come before WM_INITDIALOG, when no object is attached yet; FALSE
    // leaves them to the dialog manager.
    if (!self) return FALSE;
    // The window leaves the Application's list before route, while its handle is still valid. For
    // a modal dialog, which was never listed, this changes nothing.
    if (message == WM_NCDESTROY) {
        if (Application* application = Application::current()) application->removeModelessDialog(window);
    }
    self->dialogHandled_ = true;
    const LRESULT result = self->route(message, wParam, lParam);
    // After WM_NCDESTROY the object has let go; the system needs no answer then.
    if (message == WM_NCDESTROY) return FALSE;
    if (!self->dialogHandled_) return FALSE;
    // A WM_CTLCOLOREDIT brush, for instance, is the return value itself, while a WM_SETCURSOR
    // result goes into DWLP_MSGRESULT and TRUE tells the dialog manager to use it.
    if (returnsDirectly(message)) return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace v3::win32
