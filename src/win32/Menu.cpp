/*
 * Wraps menu resources and runs a popup as one blocking call: WM_NULL is posted only after
 * TrackPopupMenu has returned.
 */
#include "win32/Menu.h"

#include "win32/Resources.h"

namespace v3::win32 {

Menu Menu::load(int id) noexcept { return Menu(loadMenu(id)); }

void Menu::trackPopup(HMENU popup, HWND owner, POINT point, UINT flags) noexcept {
    if (!popup) return;
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(popup, flags, point.x, point.y, 0, owner, nullptr);
    ::PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace v3::win32
