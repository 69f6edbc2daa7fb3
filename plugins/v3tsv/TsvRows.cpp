#include "v3tsv/TsvRows.h"

namespace v3tsv {

namespace {

bool isCellEnd(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

std::optional<TsvRow> TsvRowReader::next() {
    if (fault_ != Fault::None || at_ >= text_.size()) return std::nullopt;
    TsvRow row;
    row.number = ++rows_;
    for (;;) {
        std::u16string cell;
        bool quoted = false;
        if (text_[at_] == u'"') {
            auto whole = quotedCell(at_);
            if (form_ == CellForm::Spreadsheet) {
                if (!whole) return failed(Fault::UnclosedQuote);
                if (!endsCell(whole->second)) return failed(Fault::TextAfterQuote);
                quoted = true;
            } else {
                quoted =
                    whole && endsCell(whole->second) && whole->first.find_first_of(u"\"\t\r\n") != std::u16string::npos;
            }
            if (quoted) {
                cell = std::move(whole->first);
                at_ = whole->second;
            }
        }
        if (!quoted) {
            const std::size_t start = at_;
            while (at_ < text_.size() && !isCellEnd(text_[at_])) ++at_;
            cell.assign(text_.substr(start, at_ - start));
        }
        row.cells.push_back(std::move(cell));
        if (at_ >= text_.size()) return row;
        const char16_t end = text_[at_++];
        if (end == u'\t') continue;
        if (end == u'\r' && at_ < text_.size() && text_[at_] == u'\n') ++at_;
        row.ended = true;
        return row;
    }
}

std::optional<std::pair<std::u16string, std::size_t>> TsvRowReader::quotedCell(std::size_t at) const {
    std::u16string cell;
    for (std::size_t from = at + 1;;) {
        const std::size_t quote = text_.find(u'"', from);
        if (quote == std::u16string_view::npos) return std::nullopt;
        cell.append(text_.substr(from, quote - from));
        if (quote + 1 < text_.size() && text_[quote + 1] == u'"') {
            cell.push_back(u'"');
            from = quote + 2;
            continue;
        }
        return std::make_pair(std::move(cell), quote + 1);
    }
}

bool TsvRowReader::endsCell(std::size_t at) const { return at >= text_.size() || isCellEnd(text_[at]); }

std::optional<TsvRow> TsvRowReader::failed(Fault fault) {
    fault_ = fault;
    faultRow_ = rows_;
    return std::nullopt;
}

void appendCell(std::u16string& out, std::u16string_view text) {
    if ((text.empty() || text.front() != u'"') && text.find_first_of(u"\t\r\n") == std::u16string_view::npos) {
        out += text;
        return;
    }
    out += u'"';
    for (char16_t c : text) {
        if (c == u'"') out += u'"';
        out += c;
    }
    out += u'"';
}

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t sequenceAt(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t left = bytes.size() - at;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    if (left < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!continuation(byte(i))) return 0;
    return length;
}

DecodedText decodeUtf16(std::string_view bytes) {
    DecodedText decoded;
    decoded.utf16 = true;
    constexpr std::size_t kMark = 2;
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[kMark + 2 * i]) |
                                     (static_cast<unsigned char>(bytes[kMark + 2 * i + 1]) << 8));
    };
    const std::size_t units = (bytes.size() - kMark) / 2;
    decoded.text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = unit(i);
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (low || (high && (i + 1 >= units || unit(i + 1) < 0xDC00 || unit(i + 1) > 0xDFFF))) {
            decoded.badByte = kMark + 2 * i;
            return decoded;
        }
        decoded.text.push_back(c);
        if (high) decoded.text.push_back(unit(++i));
    }
    if ((bytes.size() - kMark) % 2) decoded.badByte = bytes.size() - 1;  // half a unit at the end
    return decoded;
}

}  // namespace

DecodedText decodeText(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return decodeUtf16(bytes);
    DecodedText decoded;
    std::size_t at = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    decoded.text.reserve(bytes.size() - at);
    while (at < bytes.size()) {
        const std::size_t length = sequenceAt(bytes, at);
        if (length == 0) {
            decoded.badByte = at;
            return decoded;
        }
        char32_t code = static_cast<unsigned char>(bytes[at]);
        if (length > 1) {
            code &= 0x3F >> (length - 1);
            for (std::size_t i = 1; i < length; ++i)
                code = (code << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            decoded.text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            decoded.text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            decoded.text.push_back(static_cast<char16_t>(code));
        }
        at += length;
    }
    return decoded;
}

}  // namespace v3tsv
