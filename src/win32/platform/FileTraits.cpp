#include "win32/platform/FileTraits.h"

#include <windows.h>
#include <aclapi.h>

#include "win32/Check.h"
#include "win32/Handles.h"

namespace v3::win32 {

namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// True when the list holds a rule of the file's own or stops the folder's from reaching it.
bool setOnTheFile(PACL dacl, SECURITY_DESCRIPTOR_CONTROL control) noexcept {
    if (control & SE_DACL_PROTECTED) return true;
    if (!dacl) return true;  // no rules at all: everyone may do everything
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* rule = nullptr;
        if (::GetAce(dacl, index, &rule) && !(static_cast<const ACE_HEADER*>(rule)->AceFlags & INHERITED_ACE))
            return true;
    }
    return false;
}

}  // namespace

void handOverFileTraits(const std::wstring& replaced, const std::wstring& replacement) noexcept {
    const DWORD attributes = ::GetFileAttributesW(replaced.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;  // nothing to replace: nothing to keep
    if (attributes & kKeptAttributes)
        V3_CHECK(::SetFileAttributesW(replacement.c_str(), (attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE));

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(replaced.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                nullptr, &descriptor) != ERROR_SUCCESS)
        return;
    const LocalMemory descriptorOwner(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(descriptor, &control, &revision) || !setOnTheFile(dacl, control)) return;
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    std::wstring target = replacement;  // SetNamedSecurityInfoW takes a writable name
    V3_CHECK(::SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr) ==
             ERROR_SUCCESS);
}

std::wstring finalFileOf(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    const FileHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return path;
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return path;
        if (length < final.size()) return final.substr(0, length);
        final.resize(length + 1);
    }
}

}  // namespace v3::win32
