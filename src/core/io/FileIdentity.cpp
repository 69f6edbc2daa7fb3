/*
 * Detects whether a file has changed since it was last read or written. statFile() takes size and
 * time, identityOf() adds the hash of the bytes, and isStillTheSame() later compares that record
 * with a fresh statFile(). The content is read again only when the file still exists with the same
 * size but a different time.
 */
#include "core/io/FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "core/io/FileIO.h"

namespace v3 {

namespace {

constexpr std::uint64_t MULTIPLIER_1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t MULTIPLIER_2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t MULTIPLIER_3 = 0x165667B19E3779F9ull;

// `bits` must lie between 1 and 63, since shifting by the full 64 is undefined.
std::uint64_t rotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

std::uint64_t mixWord(std::uint64_t state, std::uint64_t word) {
    return rotateLeft(state + word * MULTIPLIER_2, 31) * MULTIPLIER_1;
}

// Little-endian on every machine, so that a word read whole equals one gathered byte by byte.
std::uint64_t wordAt(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
    return word;
}

}  // namespace

// Completes a word begun by an earlier call, mixes whole words, then keeps the rest. With pieces
// of 3 and 10 bytes, three wait in pending_, five more complete that word and the last five wait,
// just as for 13 bytes at once.
void ContentHash::add(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    length_ += size;
    std::size_t at = 0;
    for (; pendingBytes_ != 0 && at < size; ++at) {
        pending_ |= std::uint64_t{bytes[at]} << (8 * pendingBytes_);
        if (++pendingBytes_ == 8) {
            state_ = mixWord(state_, pending_);
            pending_ = 0;
            pendingBytes_ = 0;
        }
    }
    for (; at + 8 <= size; at += 8) state_ = mixWord(state_, wordAt(bytes + at));
    for (; at < size; ++at) pending_ |= std::uint64_t{bytes[at]} << (8 * pendingBytes_++);
}

// Leaves the running state untouched, so it can be asked between calls of add().
std::uint64_t ContentHash::value() const {
    // The length tells a short last word from one that ends in zero bytes.
    std::uint64_t hash = mixWord(mixWord(state_, pending_), length_);
    hash ^= hash >> 33;
    hash *= MULTIPLIER_2;
    hash ^= hash >> 29;
    hash *= MULTIPLIER_3;
    hash ^= hash >> 32;
    return hash;
}

FileIdentity statFile(const Text& path) {
    FileIdentity identity;
    std::error_code error;
    const std::filesystem::path file = toPath(path);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return identity;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return identity;
    // Set only after both queries succeed, so a file that vanishes between them counts as missing.
    identity.exists = true;
    identity.size = size;
    identity.writeTime = static_cast<std::int64_t>(time.time_since_epoch().count());
    return identity;
}

FileIdentity identityOf(const FileIdentity& stat, std::string_view bytes) {
    FileIdentity identity = stat;
    identity.hash = ContentHash::of(bytes);
    return identity;
}

bool isStillTheSame(const FileIdentity& expected, const FileIdentity& now, const Text& path) {
    if (now.exists != expected.exists) return false;
    if (!now.exists) return true;
    if (now.size != expected.size) return false;
    if (now.writeTime == expected.writeTime) return true;
    const std::optional<std::string> bytes = readFileBytes(path);
    // The size is compared again because the file may have changed after `now` was taken.
    return bytes && bytes->size() == expected.size && ContentHash::of(*bytes) == expected.hash;
}

}  // namespace v3
