/*
 * Turns an exception's place and text into one line for the debugger and the log, swallowing its
 * own failures because it runs inside catch handlers of noexcept code.
 */
#include "win32/CallbackGuard.h"

#include <windows.h>

#include <string>

#include "base/Log.h"

namespace v3::win32 {

void reportEscapedException(const char* where, const char* what) noexcept {
    try {
        const std::string line = std::string(where) + ": " + what;
        ::OutputDebugStringA((line + "\n").c_str());
        V3_LOG(u"exception in %s", fromUtf8(line));
    } catch (...) {
        ::OutputDebugStringA("exception while reporting an exception\n");
    }
}

}  // namespace v3::win32
