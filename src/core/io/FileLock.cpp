/*
 * Lets one holder at a time work on a file by creating a folder named after it with ".lock" added.
 * Creating a folder either succeeds for one caller or finds it there, which makes it the test and
 * the claim in one step. acquire() repeats that step, and between tries reads the folder's age and
 * content and has judgeLock() decide whether to wait, clear the folder away or go on without it.
 * The destructor removes the folder that acquire() made.
 */
#include "core/io/FileLock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Log.h"
#include "core/io/FileIO.h"
#include "platform/Clock.h"
#include "platform/System.h"

namespace v3 {

namespace {

constexpr std::uint32_t STEP_MS = 20;
constexpr char16_t HOLDER_NOTE[] = u"holder";

std::filesystem::path notePath(const Text& lock) { return toPath(lock + u"\\" + HOLDER_NOTE); }

// Nothing when the folder is not there (any more).
std::optional<LockFolderState> stateOf(const Text& lock) {
    const std::filesystem::path folder = toPath(lock);
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(folder, error);
    if (error) return std::nullopt;
    LockFolderState state;
    const auto age = std::filesystem::file_time_type::clock::now() - changed;
    // Negative when the folder's time lies ahead of this computer's clock, as can happen on a
    // share; judgeLock() allows for a small difference.
    state.ageSeconds = std::chrono::duration_cast<std::chrono::seconds>(age).count();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().u16string() != HOLDER_NOTE) {
            state.othersInside = true;
            continue;
        }
        // An unreadable note leaves the computer unknown, and judgeLock() then honours the lock.
        if (const std::optional<std::string> note = readFileBytes(entry.path().u16string()))
            state.holderComputer = fromUtf8(*note);
    }
    return state;
}

// False when the folder stays (a file of someone else's inside, no right to remove it).
bool removeLockFolder(const Text& lock) {
    std::error_code ignored;
    // The note goes first, because a folder can be removed here only when empty.
    std::filesystem::remove(notePath(lock), ignored);
    std::error_code error;
    std::filesystem::remove(toPath(lock), error);
    return !error && !fileExists(lock);
}

}  // namespace

// Staleness is tested before the computer, so an old lock is cleared whoever made it. A foreign
// name counts only off a network share; on a share the other computer may really be at work, and
// its lock is honoured.
LockVerdict judgeLock(const LockFolderState& lock, const Text& thisComputer, bool onNetworkShare) {
    if (lock.othersInside || lock.ageSeconds > FileLock::STALE_AFTER_SECONDS ||
        lock.ageSeconds < -FileLock::FUTURE_TOLERANCE_SECONDS)
        return LockVerdict::Stale;
    if (lock.holderComputer && *lock.holderComputer != thisComputer && !onNetworkShare) return LockVerdict::NotOurs;
    return LockVerdict::Honour;
}

Text FileLock::lockPath(const Text& path) { return path + u".lock"; }

void FileLock::removeStale(const Text& path) {
    const Text lock = lockPath(path);
    const std::optional<LockFolderState> state = stateOf(lock);
    // The computer does not matter here: a stale lock is no one's.
    if (state && judgeLock(*state, Text(), false) == LockVerdict::Stale && removeLockFolder(lock))
        V3_LOG(u"stale lock \"%s\" removed", lock);
}

// Null means the lock was not obtained. A lock with an empty path means the caller may go on
// although no folder is held. The wait is counted in steps, not measured: with `waitMs` 50 there
// are tries at 0, 20, 40 and 60, and the last one gives up.
std::unique_ptr<FileLock> FileLock::acquire(const Text& path, System& system, Clock& clock, std::uint32_t waitMs) {
    const Text lock = lockPath(path);
    const Text thisComputer = system.computerName();
    for (std::uint32_t waited = 0;; waited += STEP_MS) {
        std::error_code error;
        if (std::filesystem::create_directory(toPath(lock), error)) {
            // Without the note the lock still holds; it only cannot tell its computer.
            std::ofstream(notePath(lock), std::ios::binary) << toUtf8(thisComputer);
            return std::unique_ptr<FileLock>(new FileLock(lock));
        }
        if (error && !fileExists(lock)) return nullptr;  // the folder cannot be written at all
        const std::optional<LockFolderState> state = stateOf(lock);
        // No state means the holder released the folder since the try above; the loop simply goes
        // on.
        if (state) {
            const LockVerdict verdict = judgeLock(*state, thisComputer, system.isOnNetworkShare(path));
            if (verdict == LockVerdict::NotOurs) {
                V3_LOG(u"lock \"%s\" of the computer \"%s\" passed over", lock, *state->holderComputer);
                return std::unique_ptr<FileLock>(new FileLock(Text()));
            }
            if (verdict == LockVerdict::Stale) {
                if (!removeLockFolder(lock)) {
                    V3_LOG(u"stale lock \"%s\" cannot be removed; passed over", lock);
                    return std::unique_ptr<FileLock>(new FileLock(Text()));
                }
                V3_LOG(u"stale lock \"%s\" removed (%d s old)", lock, state->ageSeconds);
                // Tries again without sleeping, yet the step still counts, so a stale folder that
                // keeps coming back cannot hold the loop forever.
                if (waited < waitMs) continue;
            }
        }
        if (waited >= waitMs) return nullptr;
        clock.sleepMs(STEP_MS);
    }
}

FileLock::~FileLock() {
    // An empty path marks a lock that was passed over; its folder belongs to someone else and
    // stays.
    if (!lockPath_.empty()) removeLockFolder(lockPath_);
}

}  // namespace v3
