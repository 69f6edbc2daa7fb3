/*
 * Takes a lock by creating a folder beside the file and releases it by removing that folder in the
 * destructor. acquire() tries, clears a stale lock, sleeps and tries again until its wait is used
 * up.
 */
#include "core/io/FileLock.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/io/FileIO.h"
#include "platform/Clock.h"

namespace v3 {

namespace {

constexpr std::uint32_t STEP_MS = 20;

bool isStale(const std::filesystem::path& lock) {
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(lock, error);
    // A lock whose time cannot be read, perhaps because it was just released, is left alone.
    if (error) return false;
    const auto age = std::filesystem::file_time_type::clock::now() - changed;
    return age > std::chrono::seconds(FileLock::STALE_AFTER_SECONDS);
}

}  // namespace

Text FileLock::lockPath(const Text& path) { return path + u".lock"; }

void FileLock::removeStale(const Text& path) {
    const std::filesystem::path lock = toPath(lockPath(path));
    std::error_code ignored;
    if (isStale(lock)) std::filesystem::remove(lock, ignored);
}

std::unique_ptr<FileLock> FileLock::acquire(const Text& path, Clock& clock, std::uint32_t waitMs) {
    const Text lock = lockPath(path);
    // The limit is tested after a try: a waitMs of 50 gives tries at 0, 20, 40 and 60 ms, and 0
    // gives a single one.
    for (std::uint32_t waited = 0;; waited += STEP_MS) {
        std::error_code error;
        if (std::filesystem::create_directory(toPath(lock), error)) return std::unique_ptr<FileLock>(new FileLock(lock));
        if (error && !fileExists(lock)) return nullptr;  // the folder cannot be written at all
        removeStale(path);
        if (waited >= waitMs) return nullptr;
        clock.sleepMs(STEP_MS);
    }
}

FileLock::~FileLock() {
    std::error_code ignored;
    std::filesystem::remove(toPath(lockPath_), ignored);
}

}  // namespace v3
