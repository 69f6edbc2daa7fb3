// Move-only owner of a kernel handle.
#pragma once

#include <windows.h>

namespace v3drive {

// Holds one kernel handle and closes it when the owner dies, is reset or takes over another
// handle. INVALID_HANDLE_VALUE is stored as null, so one null test covers a failed CreateFileW as
// well as a failed OpenProcess.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // Without this test a self-move would close the handle and then lose it.
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Nulling the member makes a second reset, or the destructor after it, do nothing.
    void reset() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace v3drive
