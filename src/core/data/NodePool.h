#pragma once
// Memory for many small blocks of one size that come and go one at a time (the records' list
// nodes): taken from chunks of a pool, so each block costs its own size and not a heap block's
// header and rounding too (with 100,000 records, about 1 MB). Freed blocks are kept for the
// next ones; the chunks stay for the life of the process. Under AddressSanitizer each block is
// a heap block of its own, so that a use after free is still caught.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace v3 {

class NodePool {
public:
    // Blocks of `blockSize` bytes aligned to `blockAlign` (at most the new operator's);
    // with `ownBlocks`, each a heap block of its own.
    NodePool(std::size_t blockSize, std::size_t blockAlign, bool ownBlocks = underAddressSanitizer());

    static constexpr bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return true;
#else
        return false;
#endif
#else
        return false;
#endif
    }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    void* take();
    void give(void* block) noexcept;

    // The one pool for blocks of `Size` bytes and `Align`, never destroyed (blocks may be
    // given back while static objects are destroyed).
    template <std::size_t Size, std::size_t Align>
    static NodePool& forBlocks() {
        static NodePool* const pool = new NodePool(Size, Align);
        return *pool;
    }

private:
    static constexpr std::size_t kBlocksPerChunk = 256;
    std::mutex mutex_;
    std::size_t blockSize_;
    bool ownBlocks_;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t usedInLastChunk_ = kBlocksPerChunk;
    void* free_ = nullptr;  // the freed blocks, each holding the next one's address
};

// An allocator over NodePool for containers that allocate one node at a time (std::list).
template <typename T>
class PooledAllocator {
public:
    using value_type = T;
    PooledAllocator() noexcept = default;
    template <typename U>
    PooledAllocator(const PooledAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor): rebinding

    T* allocate(std::size_t count) {
        if (count != 1 || !kPooled) return std::allocator<T>().allocate(count);
        return static_cast<T*>(NodePool::forBlocks<sizeof(T), alignof(T)>().take());
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count != 1 || !kPooled) return std::allocator<T>().deallocate(block, count);
        NodePool::forBlocks<sizeof(T), alignof(T)>().give(block);
    }
    friend bool operator==(const PooledAllocator&, const PooledAllocator&) noexcept { return true; }

private:
    static constexpr bool kPooled = alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
};

}  // namespace v3
