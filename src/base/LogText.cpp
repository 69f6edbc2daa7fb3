#include "base/LogText.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "base/Format.h"

namespace v3 {

namespace {

// SipHash-2-4: a keyed hash made for short inputs, so that a tag gives nothing away
// about the text without the key.
class SipHash {
public:
    SipHash(std::uint64_t key0, std::uint64_t key1)
        : v_{key0 ^ 0x736f6d6570736575ull, key1 ^ 0x646f72616e646f6dull, key0 ^ 0x6c7967656e657261ull,
             key1 ^ 0x7465646279746573ull} {}

    std::uint64_t hash(const std::string& bytes) {
        const std::size_t whole = bytes.size() / 8 * 8;
        for (std::size_t i = 0; i < whole; i += 8) absorb(word(bytes, i, 8));
        std::uint64_t last = static_cast<std::uint64_t>(bytes.size() & 0xFF) << 56;
        last |= word(bytes, whole, bytes.size() - whole);
        absorb(last);
        v_[2] ^= 0xFF;
        for (int i = 0; i < 4; ++i) round();
        return v_[0] ^ v_[1] ^ v_[2] ^ v_[3];
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }
    // Little-endian, `count` bytes (at most 8) from `at`.
    static std::uint64_t word(const std::string& bytes, std::size_t at, std::size_t count) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return value;
    }
    void absorb(std::uint64_t m) {
        v_[3] ^= m;
        round();
        round();
        v_[0] ^= m;
    }
    void round() {
        v_[0] += v_[1];
        v_[1] = rotate(v_[1], 13) ^ v_[0];
        v_[0] = rotate(v_[0], 32);
        v_[2] += v_[3];
        v_[3] = rotate(v_[3], 16) ^ v_[2];
        v_[0] += v_[3];
        v_[3] = rotate(v_[3], 21) ^ v_[0];
        v_[2] += v_[1];
        v_[1] = rotate(v_[1], 17) ^ v_[2];
        v_[2] = rotate(v_[2], 32);
    }

    std::array<std::uint64_t, 4> v_;
};

std::uint64_t randomWord(std::random_device& device) { return (std::uint64_t{device()} << 32) ^ device(); }

}  // namespace

Text logText(TextView text) {
    if (text.empty()) return u"<empty>";
    static const std::array<std::uint64_t, 2> key = [] {
        std::random_device device;
        return std::array<std::uint64_t, 2>{randomWord(device), randomWord(device)};
    }();
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    const auto tag = static_cast<std::uint32_t>(SipHash(key[0], key[1]).hash(bytes));
    return formatText(u"<%u chars #%08x>", static_cast<std::uint64_t>(text.size()), tag);
}

}  // namespace v3
