/*
 * Moves copied texts through a bounded deque, from push at the back to take at the front;
 * lastSequence_ outlives both take and clear.
 */
#include "core/features/CaptureQueue.h"

#include <algorithm>

namespace v3 {

void CaptureQueue::push(std::uint32_t sequence, Text text) {
    if (sequence != 0) lastSequence_ = sequence;
    if (copies_.size() == CAPACITY) copies_.pop_front();
    copies_.push_back({sequence, std::move(text)});
}

std::vector<CapturedCopy> CaptureQueue::take(std::size_t limit) {
    // A limit above the size takes all; 0 or an empty queue gives an empty vector.
    const std::size_t count = std::min(limit, copies_.size());
    std::vector<CapturedCopy> taken;
    taken.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        taken.push_back(std::move(copies_.front()));
        copies_.pop_front();
    }
    return taken;
}

}  // namespace v3
