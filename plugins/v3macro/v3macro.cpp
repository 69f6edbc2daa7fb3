// v3macro.dll: "$PLUG-IN<plugin\v3macro.dll,uuid>$PLUG-IN" pastes a fresh UUID, ",user"
// the user's logon name and ",computer" the computer's name; anything else pastes nothing.
#include <windows.h>
#include <bcrypt.h>

#include "MacroAnswer.h"
#include "vrilo3_plugin.h"

namespace {

std::u16string randomUuid() {
    std::array<std::uint8_t, 16> bytes{};
    // On failure the answer is empty and nothing is pasted; formatting the zeroed bytes would give
    // the same UUID each time.
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return {};
    return v3macro::formatUuid(bytes);
}

std::u16string userName() {
    wchar_t name[257] = {};
    // In characters, with the terminating zero: Windows user names have up to 256.
    DWORD size = 257;
    if (!GetUserNameW(name, &size)) return {};
    // wchar_t is 16 bits wide on Windows, so the units carry over unchanged.
    return reinterpret_cast<const char16_t*>(name);
}

std::u16string computerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size)) return {};
    return reinterpret_cast<const char16_t*>(name);
}

std::u16string answer(v3macro::Question question) {
    switch (question) {
    case v3macro::Question::Uuid:
        return randomUuid();
    case v3macro::Question::UserName:
        return userName();
    case v3macro::Question::ComputerName:
        return computerName();
    case v3macro::Question::Unknown:
        break;
    }
    return {};
}

}  // namespace

extern "C" __declspec(dllexport) void VRILO3_PLUGIN_CALL
    VriloPlugIn(const Vrilo3Char* parameter, Vrilo3Char* result, int32_t resultSize, const Vrilo3PluginEntry* /*entry*/,
                const Vrilo3PluginTarget* /*target*/) {
    // A null parameter becomes the empty text, which parseQuestion() takes as "uuid"; a view must
    // not be built from a null pointer. An answer longer than the caller's buffer is cut by
    // writeResult().
    const std::u16string_view text = parameter ? std::u16string_view(parameter) : std::u16string_view();
    v3macro::writeResult(result, resultSize, answer(v3macro::parseQuestion(text)));
}
