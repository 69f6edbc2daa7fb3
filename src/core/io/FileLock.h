#pragma once
// An exclusive lock on a file between programs, sessions and machines that share its
// folder: a folder "<name>.lock" beside it. Creating a folder either succeeds or finds
// it there, in one step, on every file system and network share, and between separate
// Wine servers too, where sharing modes of open files are not seen. The holder writes
// its computer's name into the folder (the file "holder"), so that a lock that came
// from another computer can be told from one of this computer.
//
// A lock folder that can hold no live lock never blocks: one older than the stale time,
// one dated in the future (made by a computer whose clock is ahead) and one that holds
// anything else (a sync tool's desktop.ini) are stale: removed, or passed over when they
// cannot be removed. A lock made on another computer is honoured only on a network
// share, where both computers write the same file; in a local folder it came by a sync
// tool from the other computer's copy of the folder and guards nothing here, and it is
// left for the sync tool, as its removal would travel back to the computer that holds it.
#include <cstdint>
#include <memory>
#include <optional>

#include "base/Text.h"

namespace v3 {

class Clock;
class System;

// What an existing lock folder shows.
struct LockFolderState {
    std::int64_t ageSeconds = 0;         // by its time of last change; negative when in the future
    bool othersInside = false;           // holds anything but the holder's note
    std::optional<Text> holderComputer;  // from the note; nothing when there is none (yet)
};

enum class LockVerdict {
    Honour,   // a live lock: wait for it
    Stale,    // remove it (or pass it over when it stays)
    NotOurs,  // another computer's lock in a local folder: pass it over, leave it there
};

LockVerdict judgeLock(const LockFolderState& lock, const Text& thisComputer, bool onNetworkShare);

class FileLock {
public:
    // A lock left by a program that ended without releasing it is taken over once it is
    // this old; a holder keeps the lock only for a check and a rename.
    static constexpr std::int64_t STALE_AFTER_SECONDS = 20;
    // Clocks and file times of two computers differ a little; more than this is the future.
    static constexpr std::int64_t FUTURE_TOLERANCE_SECONDS = 2;

    // Tries for up to `waitMs`, in steps of 20 ms; null when a live lock stayed held. A
    // lock folder that is stale and stays, or another computer's, is passed over: the
    // object returned then holds nothing.
    static std::unique_ptr<FileLock> acquire(const Text& path, System& system, Clock& clock, std::uint32_t waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock folder of `path`.
    static Text lockPath(const Text& path);
    // Removes a lock of `path` that is stale.
    static void removeStale(const Text& path);

private:
    explicit FileLock(Text lockPath) : lockPath_(std::move(lockPath)) {}
    Text lockPath_;  // empty when nothing is held
};

}  // namespace v3
