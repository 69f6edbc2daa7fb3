#pragma once
// What tells a file apart from the one we read or wrote last: its size, its time of last
// change and a hash of its content. Another program's save changes at least one of them.
#include <cstdint>
#include <string_view>

#include "base/Text.h"

namespace v3 {

// A 64-bit hash fed in pieces of any size: the same bytes give the same value however
// they are split. One multiply chain per 8 bytes, so hashing a 40 MB data file at load
// and at each save stays a small part of the read. For change detection, not security.
class ContentHash {
public:
    void add(std::string_view text);
    std::uint64_t value() const;
    static std::uint64_t of(std::string_view bytes) {
        ContentHash hash;
        hash.add(bytes);
        return hash.value();
    }

private:
    std::uint64_t state_ = 0x27D4EB2F165667C5ull;
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0;  // the bytes of a word not yet whole, the first lowest
    unsigned pendingBytes_ = 0;
};

struct FileIdentity {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t writeTime = 0;  // in the file system's own unit
    std::uint64_t hash = 0;      // of the whole content; meaningful when `exists`

    bool operator==(const FileIdentity&) const = default;
};

// Size and time of the file as it is now, without its hash; `exists` false when it is not there.
FileIdentity statFile(const Text& path);
// The identity of a file whose content is `bytes`, with size and time as `stat` saw them
// before it was read: a change in between then shows as a different hash later.
FileIdentity identityOf(const FileIdentity& stat, std::string_view bytes);

// True when the file at `path`, whose statFile() is `now`, is still the one `expected`
// describes. Size and time alone settle the usual case; when the time differs, the
// content is read and its hash decides, so that a file written again with the same bytes
// does not count as changed.
bool isStillTheSame(const FileIdentity& expected, const FileIdentity& now, const Text& path);

}  // namespace v3
