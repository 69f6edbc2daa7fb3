#pragma once
// Copied texts between the clipboard's change notification and their recording. The
// notification takes only what cannot wait, the change's sequence number and its text;
// the recording, with its history folders and their trimming, runs later in batches
// while the program is idle. So a burst of copies is neither lost nor read too late
// (when the clipboard already holds a later one), and never holds up the hotkeys.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "base/Text.h"

namespace v3 {

struct CapturedCopy {
    std::uint32_t sequence = 0;
    Text text;

    bool operator==(const CapturedCopy&) const = default;
};

class CaptureQueue {
public:
    // A program that copies without end cannot make the queue grow without end: the
    // oldest copies go first, as the history folders would drop them anyway.
    static constexpr std::size_t CAPACITY = 10000;

    // False for a change already taken: a change may be announced more than once.
    bool isNew(std::uint32_t sequence) const { return sequence == 0 || sequence != lastSequence_; }
    // The sequence number of the latest change handled.
    std::uint32_t lastSequence() const { return lastSequence_; }
    void push(std::uint32_t sequence, Text text);
    // A change handled without taking a copy (not text, private, a stealthed program's).
    void noteSeen(std::uint32_t sequence) {
        if (sequence != 0) lastSequence_ = sequence;
    }
    bool empty() const { return copies_.empty(); }
    std::size_t size() const { return copies_.size(); }
    // The oldest `limit` copies, oldest first, taken out of the queue.
    std::vector<CapturedCopy> take(std::size_t limit);
    void clear() { copies_.clear(); }

private:
    std::deque<CapturedCopy> copies_;
    std::uint32_t lastSequence_ = 0;
};

}  // namespace v3
