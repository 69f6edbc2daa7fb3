#pragma once
// Who may write into a folder, from its access rules.
#include <windows.h>

#include <string>

namespace v3::win32 {

// True when an allow rule of the folder itself (not one only passed on to what it holds)
// lets an account other than `user`, SYSTEM, the Administrators or the system's installer
// service add, change or remove files; a folder without rules counts so. False when the
// folder's rules cannot be read.
bool othersMayWriteFolder(const std::wstring& folder, PSID user) noexcept;

// The account the program runs as; empty when the system does not say.
std::wstring currentUserSid() noexcept;

}  // namespace v3::win32
