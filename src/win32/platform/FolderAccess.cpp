#include "win32/platform/FolderAccess.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "win32/Check.h"
#include "win32/Handles.h"

namespace v3::win32 {

namespace {

// Enough to put a library there, replace one, or hand the folder to someone else.
constexpr ACCESS_MASK kWriteRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_DATA | FILE_APPEND_DATA |
                                     FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                     GENERIC_ALL | MAXIMUM_ALLOWED;

// NT SERVICE\TrustedInstaller, which owns what the system installs.
constexpr wchar_t kInstallerSid[] = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

bool isTrusted(PSID sid, PSID user, PSID installer) noexcept {
    return (user && ::EqualSid(sid, user)) || ::IsWellKnownSid(sid, WinLocalSystemSid) ||
           ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || (installer && ::EqualSid(sid, installer));
}

}  // namespace

bool othersMayWriteFolder(const std::wstring& folder, PSID user) noexcept {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD read = ::GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                               nullptr, &dacl, nullptr, &descriptor);
    if (read != ERROR_SUCCESS) return false;
    const LocalMemory descriptorOwner(descriptor);
    if (!dacl) return true;  // no rules: everyone may do everything
    PSID installerSid = nullptr;
    V3_CHECK(::ConvertStringSidToSidW(kInstallerSid, &installerSid));
    const LocalMemory installerOwner(installerSid);
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* rule = nullptr;
        if (!::GetAce(dacl, index, &rule)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(rule);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(rule);
        if ((allowed->Mask & kWriteRights) == 0) continue;
        if (!isTrusted(reinterpret_cast<PSID>(&allowed->SidStart), user, installerSid)) return true;
    }
    return false;
}

std::wstring currentUserSid() noexcept {
    HANDLE token = nullptr;
    if (!V3_CHECK(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))) return {};
    const KernelHandle tokenOwner(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !V3_CHECK(::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))) return {};
    LPWSTR text = nullptr;
    if (!V3_CHECK(::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))) return {};
    const LocalMemory textOwner(text);
    return text;
}

}  // namespace v3::win32
