#include "core/data/NodePool.h"

namespace v3 {

namespace {

// Every block holds a free block's link, and the next block starts aligned.
std::size_t blockSizeFor(std::size_t size, std::size_t align) {
    if (align < alignof(void*)) align = alignof(void*);
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + align - 1) / align * align;
}

}  // namespace

NodePool::NodePool(std::size_t blockSize, std::size_t blockAlign, bool ownBlocks)
    : blockSize_(blockSizeFor(blockSize, blockAlign)), ownBlocks_(ownBlocks) {}

void* NodePool::take() {
    if (ownBlocks_) return ::operator new(blockSize_);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (free_) {
        void* block = free_;
        free_ = *static_cast<void**>(block);
        return block;
    }
    if (usedInLastChunk_ == kBlocksPerChunk) {
        chunks_.push_back(std::make_unique<std::byte[]>(blockSize_ * kBlocksPerChunk));
        usedInLastChunk_ = 0;
    }
    return chunks_.back().get() + blockSize_ * usedInLastChunk_++;
}

void NodePool::give(void* block) noexcept {
    if (!block) return;
    if (ownBlocks_) {
        ::operator delete(block);
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    *static_cast<void**>(block) = free_;
    free_ = block;
}

}  // namespace v3
