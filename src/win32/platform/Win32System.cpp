#include "win32/platform/Win32System.h"

#include <windows.h>
#include <shlobj.h>
#include <sddl.h>

#include <climits>

#include "platform/NetworkPaths.h"
#include "win32/Check.h"
#include "win32/Handles.h"
#include "win32/platform/FileTraits.h"
#include "win32/platform/FolderAccess.h"
#include "win32/Resources.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

// Holding the handle is the whole lock: the name exists until its last handle is closed, when this
// object is destroyed or the process ends.
class MutexLock : public InstanceLock {
public:
    explicit MutexLock(KernelHandle mutex) noexcept : mutex_(std::move(mutex)) {}

private:
    KernelHandle mutex_;
};

// FOLDERID_RoamingAppData, spelled out: the import library that defines it also defines
// the accessibility interface ids that oleacc brings, and the two clash at link time.
constexpr KNOWNFOLDERID kRoamingAppData = {0x3EB685DB,
                                           0x65F9,
                                           0x4CF6,
                                           {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};

// CoTaskMemFree for strings the shell allocates.
struct ShellString {
    PWSTR text = nullptr;
    // Runs on the failure path too; CoTaskMemFree accepts null.
    ~ShellString() { ::CoTaskMemFree(text); }
};

// Both logon methods use it under HKEY_CURRENT_USER, so they affect just this user and need no
// administrator rights.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

std::unique_ptr<InstanceLock> Win32System::acquireInstanceLock(const Text& name) {
    // FALSE leaves the mutex unowned, as its existence is what counts. CreateMutexW also succeeds
    // for an existing name and tells so only through the last error; the handle then closes on
    // return.
    KernelHandle mutex(::CreateMutexW(nullptr, FALSE, toWide(name).c_str()));
    // A mutex we cannot open (another user's, or of higher rights) is held by someone else too.
    if (!mutex || ::GetLastError() == ERROR_ALREADY_EXISTS) return nullptr;
    return std::make_unique<MutexLock>(std::move(mutex));
}

Text Win32System::modulePath() { return programFilePath(); }

Text programFilePath() {
    // Paths may be longer than MAX_PATH; a filled buffer means the name was cut.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return fromWide(std::wstring_view(buffer.data(), length));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

Text Win32System::roamingAppDataFolder() {
    ShellString path;
    if (FAILED(::SHGetKnownFolderPath(kRoamingAppData, KF_FLAG_DEFAULT, nullptr, &path.text)) || !path.text) return {};
    Text folder = fromWide(path.text);
    while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
    return folder;
}

void Win32System::debugOutput(const Text& text) { ::OutputDebugStringW(toWide(text).c_str()); }

// The qualification is needed: an unqualified loadString would find this method and call itself
// without end.
Text Win32System::loadString(int id) { return win32::loadString(id); }

bool Win32System::replaceFile(const Text& from, const Text& to) {
    const std::wstring replacement = toWide(from);
    // A data file that is a symbolic link stays one: the file it points at is replaced.
    const std::wstring replaced = finalFileOf(toWide(to));
    // A rename replaces the file in one step: no reader ever finds the name empty, as it
    // could on the way of ReplaceFileW. The file's own access rules and attributes, which
    // ReplaceFileW would keep, go over to the new file first.
    handOverFileTraits(replaced, replacement);
    return V3_CHECK(::MoveFileExW(replacement.c_str(), replaced.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) != FALSE;
}

// A handle with the right to append only: the system puts every write at the end of the
// file as it is then, in one step, where a seek to the end and a write (as a stream in
// append mode does) lets two programs that share the file write over each other.
// No V3_CHECK here: its entry would come back to this function.
bool Win32System::appendToFile(const Text& path, std::string_view bytes) {
    const FileHandle file(::CreateFileW(toWide(path).c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || bytes.size() > MAXDWORD) return false;
    DWORD written = 0;
    return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

Text Win32System::computerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!V3_CHECK(::GetComputerNameW(name, &length))) return {};
    return fromWide(std::wstring_view(name, length));
}

bool Win32System::isOnNetworkShare(const Text& path) {
    if (const std::optional<bool> byForm = isNetworkPathByForm(path)) return *byForm;
    const std::wstring root = toWide(path.substr(0, 2)) + L"\\";
    return ::GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

std::optional<std::uint64_t> Win32System::freeDiskSpace(const Text& folder) {
    ULARGE_INTEGER available{};
    if (!V3_CHECK(::GetDiskFreeSpaceExW(toWide(folder).c_str(), &available, nullptr, nullptr))) return std::nullopt;
    return available.QuadPart;
}

Text Win32System::ansiToText(std::string_view bytes) {
    // Data files of the old format stay far below 2 GiB; a larger block cannot be passed at once.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int byteCount = static_cast<int>(bytes.size());
    // The first call only counts, since in a multi-byte code page the number of characters may be
    // smaller than the number of bytes.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, wide.data(), length);
    return fromWide(wide);
}

std::optional<Text> Win32System::logonStartCommand(const Text& name) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
    const RegistryKey key(opened);
    const std::wstring valueName = toWide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // Asks for type and size alone; values that are not strings count as no command. Variables in
    // a REG_EXPAND_SZ value are returned unexpanded.
    if (::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The registry may hold a string without its final zero, so there is room for one more
    // character. For "abc" stored with its zero, bytes is 8 and the buffer has 5 characters; it is
    // then cut to 4, and the zero is removed to leave 3.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    // If the value has grown since the size was asked, this call fails and the result is empty,
    // not cut short.
    if (::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                           &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return fromWide(value);
}

bool Win32System::setLogonStartCommand(const Text& name, const Text& command) {
    HKEY created = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const RegistryKey key(created);
    const std::wstring valueName = toWide(name);
    // An empty command removes the entry; one that was not there counts as success, so removing
    // twice does no harm.
    if (command.empty()) {
        const LSTATUS status = ::RegDeleteValueW(key.get(), valueName.c_str());
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    const std::wstring value = toWide(command);
    // The size is in bytes and includes the final zero: "ab" gives (2 + 1) * 2 = 6.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            bytes) == ERROR_SUCCESS;
}

bool Win32System::othersMayWrite(const Text& folder) {
    PSID user = nullptr;
    const std::wstring userText = currentUserSid();
    if (!userText.empty()) V3_CHECK(::ConvertStringSidToSidW(userText.c_str(), &user));
    const LocalMemory userOwner(user);
    return othersMayWriteFolder(toWide(folder), user);
}

}  // namespace v3::win32
