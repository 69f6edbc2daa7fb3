#pragma once
// Menus from resources and the popup menus shown from them.
#include <windows.h>

#include "win32/Handles.h"

namespace v3::win32 {

class Menu {
public:
    Menu() = default;
    explicit Menu(MenuOwner menu) : menu_(std::move(menu)) {}

    // A menu resource (from the language module when it has it); empty when missing.
    static Menu load(int id) noexcept;

    explicit operator bool() const noexcept { return static_cast<bool>(menu_); }
    HMENU get() const noexcept { return menu_.get(); }
    // A popup submenu, owned by this menu; null when there is none at `index`.
    HMENU subMenu(int index) const noexcept { return menu_ ? ::GetSubMenu(menu_.get(), index) : nullptr; }

    // Shows `popup` at `point` for `owner`, which receives the command. The owner is made
    // the foreground window first and gets WM_NULL afterwards, so that the menu closes
    // when the user clicks elsewhere (as menus of the notification area need).
    static void trackPopup(HMENU popup, HWND owner, POINT point, UINT flags) noexcept;

private:
    MenuOwner menu_;
};

}  // namespace v3::win32
