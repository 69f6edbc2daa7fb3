#pragma once
// No exception may leave a window procedure, dialog procedure, hook or timer callback:
// the system would unwind through its own frames. Each such callback runs its body
// through guardCallback, which logs an escaping exception and returns a fallback.
#include <exception>
#include <utility>

namespace v3::win32 {

// Writes "<where>: <what>" to the debugger output and the debug log; never throws.
void reportEscapedException(const char* where, const char* what) noexcept;

template <typename Result, typename Body>
Result guardCallback(const char* where, Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        reportEscapedException(where, error.what());
    } catch (...) {
        reportEscapedException(where, "unknown exception");
    }
    return fallback;
}

}  // namespace v3::win32
