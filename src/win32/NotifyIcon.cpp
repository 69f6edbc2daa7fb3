/*
 * Keeps one NOTIFYICONDATAW record as the icon's whole state and hands it to the shell for adding,
 * changing and deleting. The setters edit the record before they call the shell, so when
 * NIM_MODIFY fails, addToShell can put the icon back with its current image and tip. A window in
 * the record marks that add has been called.
 */
#include "win32/NotifyIcon.h"

#include <algorithm>
#include <iterator>

#include "win32/Check.h"

namespace v3::win32 {

namespace {

void copyTip(NOTIFYICONDATAW& data, const Text& tip) {
    // One place is kept for the terminator: a tip of 200 characters gives length 127, and the null
    // goes to szTip[127].
    const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
    std::copy_n(tip.begin(), length, data.szTip);
    data.szTip[length] = L'\0';
}

}  // namespace

bool NotifyIcon::add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const Text& tip) noexcept {
    data_ = NOTIFYICONDATAW{};
    data_.cbSize = sizeof(data_);
    data_.hWnd = owner;
    data_.uID = id;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    copyTip(data_, tip);
    return addToShell();
}

bool NotifyIcon::setIcon(HICON icon) noexcept {
    data_.hIcon = icon;
    return modifyOrAdd();
}

bool NotifyIcon::setTip(const Text& tip) noexcept {
    copyTip(data_, tip);
    return modifyOrAdd();
}

bool NotifyIcon::modifyOrAdd() noexcept {
    if (!data_.hWnd) return false;
    // An accepted change proves that the icon is there, so added_ is set on purpose, even after an
    // add that reported failure.
    if (::Shell_NotifyIconW(NIM_MODIFY, &data_)) return added_ = true;
    // Gone with the shell that showed it: added again.
    return addToShell();
}

bool NotifyIcon::addAgain() noexcept {
    if (!data_.hWnd) return false;
    // NIM_ADD fails while the shell still shows an icon with this window and id.
    remove();
    return addToShell();
}

bool NotifyIcon::addToShell() noexcept {
    added_ = V3_CHECK(::Shell_NotifyIconW(NIM_ADD, &data_)) != FALSE;
    return added_;
}

void NotifyIcon::remove() noexcept {
    if (!added_) return;
    ::Shell_NotifyIconW(NIM_DELETE, &data_);
    added_ = false;
}

}  // namespace v3::win32
