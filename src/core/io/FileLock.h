#pragma once
// An exclusive lock on a file between programs, sessions and machines that share its
// folder: a folder "<name>.lock" beside it. Creating a folder either succeeds or finds
// it there, in one step, on every file system and network share, and between separate
// Wine servers too, where sharing modes of open files are not seen.
#include <cstdint>
#include <memory>

#include "base/Text.h"

namespace v3 {

class Clock;

class FileLock {
public:
    // A lock left by a program that ended without releasing it is taken over once it is
    // this old; a holder keeps the lock only for a check and a rename.
    static constexpr std::int64_t STALE_AFTER_SECONDS = 20;

    // Tries for up to `waitMs`, in steps of 20 ms; null when another holder kept it.
    static std::unique_ptr<FileLock> acquire(const Text& path, Clock& clock, std::uint32_t waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock folder of `path`.
    static Text lockPath(const Text& path);
    // Removes a lock of `path` that is older than STALE_AFTER_SECONDS.
    static void removeStale(const Text& path);

private:
    explicit FileLock(Text lockPath) : lockPath_(std::move(lockPath)) {}
    Text lockPath_;
};

}  // namespace v3
