#include "win32/platform/Win32Input.h"

#include <windows.h>

#include <vector>

#include "win32/HandleValues.h"
#include "win32/Check.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/platform/WindowProcess.h"

namespace v3::win32 {

namespace {

// sendKeyEvent passes these flags straight to SendInput without mapping them, so a differing value
// has to stop the build.
static_assert(KEY_FLAG_EXTENDED == KEYEVENTF_EXTENDEDKEY && KEY_FLAG_UP == KEYEVENTF_KEYUP,
              "the interface's key flags are the system's");

HKL toHkl(KeyboardLayout layout) noexcept { return reinterpret_cast<HKL>(layout); }

// The mandatory label's RID: the last sub-authority of the token's integrity SID.
std::optional<std::uint32_t> tokenIntegrity(HANDLE process) {
    HANDLE rawToken = nullptr;
    if (!process || !::OpenProcessToken(process, TOKEN_QUERY, &rawToken)) return std::nullopt;
    const KernelHandle token(rawToken);
    // The first call only asks for the size, as the SID behind the label varies in length; its
    // failure is expected, and size tells whether it worked.
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
    if (size < sizeof(TOKEN_MANDATORY_LABEL)) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) return std::nullopt;
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const PSID sid = label->Label.Sid;
    if (!sid || !::IsValidSid(sid)) return std::nullopt;
    const UCHAR count = *::GetSidSubAuthorityCount(sid);
    if (count == 0) return std::nullopt;
    // Sub-authorities count from 0, so the last is count - 1: S-1-16-8192, the medium level, gives
    // 8192.
    return static_cast<std::uint32_t>(*::GetSidSubAuthority(sid, count - 1u));
}

}  // namespace

// Reads the key as it is now, whatever messages this thread has handled; the top bit means down.
bool Win32Input::isKeyDown(int virtualKey) { return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Follows the messages this thread has taken from its queue, so it tells how the key stood when
// the current message was made.
bool Win32Input::wasKeyDownForThread(int virtualKey) { return (::GetKeyState(virtualKey) & 0x8000) != 0; }

Text Win32Input::keyboardLayoutName() {
    wchar_t name[KL_NAMELENGTH] = {};
    if (!::GetKeyboardLayoutNameW(name)) return {};
    return fromWide(name);
}

KeyboardLayout Win32Input::loadKeyboardLayout(const Text& name) {
    // KLF_REPLACELANG lets the loaded layout take the place of one already present for the same
    // language.
    return reinterpret_cast<KeyboardLayout>(::LoadKeyboardLayoutW(toWide(name).c_str(), KLF_REPLACELANG));
}

std::uint32_t Win32Input::virtualKeyToScanCode(int virtualKey, KeyboardLayout layout) {
    const UINT key = static_cast<UINT>(virtualKey);
    return layout ? ::MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, toHkl(layout)) : ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
}

Text Win32Input::keyNameText(std::uint32_t scanCode, bool extended) {
    constexpr LONG kExtendedBit = 1L << 24;
    // Builds the lParam of a key message: the scan code sits in bits 16 to 23 and the extended
    // flag in bit 24. Scan code 0x1C gives 0x001C0000 for Enter, and 0x011C0000 when extended, for
    // the keypad's Enter.
    const LONG keyData = static_cast<LONG>((scanCode & 0xFFu) << 16) | (extended ? kExtendedBit : 0);
    wchar_t name[256] = {};
    const int length = ::GetKeyNameTextW(keyData, name, 256);
    return length > 0 ? fromWide(std::wstring_view(name, static_cast<std::size_t>(length))) : Text();
}

void Win32Input::sendKeyEvent(int virtualKey, std::uint32_t scanCode, std::uint32_t flags) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = static_cast<WORD>(virtualKey);
    event.ki.wScan = static_cast<WORD>(scanCode);
    event.ki.dwFlags = flags & (KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
    V3_CHECK(::SendInput(1, &event, sizeof event));
}

std::int16_t Win32Input::characterToVirtualKey(char16_t character, KeyboardLayout layout) {
    const auto wide = static_cast<wchar_t>(character);
    // The low byte is the key and the high byte the shift state: 'A' on a US layout gives 0x0141,
    // Shift with key 0x41. Both bytes are -1 when no key types the character.
    return static_cast<std::int16_t>(layout ? ::VkKeyScanExW(wide, toHkl(layout)) : ::VkKeyScanW(wide));
}

std::optional<char16_t> Win32Input::typedCharacter(int virtualKey, KeyboardLayout layout) {
    BYTE keys[256]{};
    if (!::GetKeyboardState(keys)) return std::nullopt;
    WORD typed[2]{};
    const HKL hkl = layout ? toHkl(layout) : ::GetKeyboardLayout(0);
    // Just one character counts as a result; a dead key returns a negative number, and a key that
    // types nothing returns 0.
    if (::ToAsciiEx(static_cast<UINT>(virtualKey), 0, keys, typed, 0, hkl) != 1) return std::nullopt;
    const char ansi = static_cast<char>(typed[0] & 0xFF);
    wchar_t wide = 0;
    if (::MultiByteToWideChar(CP_ACP, 0, &ansi, 1, &wide, 1) != 1) return std::nullopt;
    return static_cast<char16_t>(wide);
}

std::optional<std::uint32_t> Win32Input::windowIntegrityLevel(WindowHandle window) {
    // A process that could not be opened arrives as a null handle, which tokenIntegrity answers
    // with an empty result.
    const KernelHandle process = openWindowProcess(toHwnd(window));
    return tokenIntegrity(process.get());
}

// GetCurrentProcess returns a pseudo handle that needs no closing, so no owner wraps it.
std::optional<std::uint32_t> Win32Input::ownIntegrityLevel() { return tokenIntegrity(::GetCurrentProcess()); }

}  // namespace v3::win32
