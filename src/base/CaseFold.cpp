#include "base/CaseFold.h"

namespace v3 {

namespace {

// Scripts where upper and lower case alternate, even upper: Latin Extended-A (but its
// odd-upper runs), Cyrillic additions.
bool inEvenPairs(char16_t c) {
    return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) ||
           (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F) ||
           (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF);
}

// Runs where the upper case letter is odd.
bool inOddPairs(char16_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE);
}

}  // namespace

char16_t foldCase(char16_t c) {
    // Most searched text is ASCII: its letters fold before any table of the other scripts.
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    if (inEvenPairs(c)) return (c & 1) == 0 ? static_cast<char16_t>(c + 1) : c;
    if (inOddPairs(c)) return (c & 1) == 1 ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x0178) return 0x00FF;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<char16_t>(c + 0x20);  // Greek
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);                 // Cyrillic
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);  // full-width A-Z
    return c;
}

void foldCaseInto(TextView text, Text& out) {
    out.clear();
    appendFolded(text, out);
}

void appendFolded(TextView text, Text& out) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    char16_t* to = out.data() + at;
    for (const char16_t c : text) *to++ = foldCase(c);
}

Text foldCase(TextView text) {
    Text out;
    foldCaseInto(text, out);
    return out;
}

}  // namespace v3
