#include "win32/Check.h"

#include <string>

#include "base/Log.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

// The system's own words for the error, without the line end it puts after them.
Text systemText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    Text text = length ? fromWide(std::wstring_view(buffer, length)) : Text();
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
    return text;
}

}  // namespace

void logFailedCall(const char* file, int line, const char* call, DWORD error) noexcept {
    log::Sink* sink = log::sink();
    if (!sink) return;
    try {
        sink->write(file, line, formatText(u"%s failed: error %u %s", fromUtf8(call), error, systemText(error)));
    } catch (...) {
        ::OutputDebugStringA("a failed call could not be logged\n");
    }
    ::SetLastError(error);  // for a caller that asks for it after the check
}

}  // namespace v3::win32
