#pragma once
// Little-endian numbers and UTF-16 units in byte buffers: the native data file and the
// buffers of the plug-in host read and write them the same way on every machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace v3 {

// Reads from the front of a buffer; every read that does not fit fails and reads nothing.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool u8(std::uint8_t& value) {
        if (remaining() < 1) return false;
        value = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool u32(std::uint32_t& value) {
        if (remaining() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
        pos_ += 4;
        return true;
    }
    bool i32(std::int32_t& value) {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool bytes(std::size_t count, std::string_view& out) {
        if (remaining() < count) return false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

inline void appendU32(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

// `count` UTF-16 units, low byte first.
template <typename Unit>
void appendUtf16Units(std::string& out, const Unit* units, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count * 2);
    char* p = out.data() + at;
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<std::uint16_t>(units[i]);
        *p++ = static_cast<char>(unit & 0xFF);
        *p++ = static_cast<char>(unit >> 8);
    }
}

// The UTF-16 units of `bytes`, low byte first; an odd byte at the end is left out.
inline std::u16string decodeUtf16Units(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    return text;
}

}  // namespace v3
