#include "core/keys/KeySequence.h"

#include <algorithm>
#include <cstdint>

namespace v3 {

namespace {

bool endsChord(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x1A; }

// The fields between runs of ";", up to the end of the chord, each cut to its limit.
std::vector<Text> splitFields(TextView text) {
    std::vector<Text> fields;
    std::size_t position = 0;
    while (position < text.size() && fields.size() < 3) {
        while (position < text.size() && text[position] == u';') ++position;
        if (position >= text.size() || endsChord(text[position])) break;
        const std::size_t start = position;
        while (position < text.size() && text[position] != u';' && !endsChord(text[position])) ++position;
        fields.emplace_back(text.substr(start, std::min(position - start, KEY_SEQUENCE_MAX_FIELD)));
        if (position < text.size() && endsChord(text[position])) break;
    }
    return fields;
}

// The integer at the start of the field, as atoi reads it: leading blanks, an optional
// sign, digits; 0 without digits. Saturates instead of overflowing.
int integerValue(TextView field) {
    std::size_t position = 0;
    while (position < field.size() && (field[position] == u' ' || field[position] == u'\t')) ++position;
    bool negative = false;
    if (position < field.size() && (field[position] == u'-' || field[position] == u'+')) {
        negative = field[position] == u'-';
        ++position;
    }
    std::int64_t value = 0;
    for (; position < field.size() && field[position] >= u'0' && field[position] <= u'9'; ++position) {
        value = std::min<std::int64_t>(value * 10 + (field[position] - u'0'), INT32_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

KeySequence parseKeySequence(TextView text) {
    const std::vector<Text> fields = splitFields(text);
    KeySequence sequence;
    if (fields.size() > 2) sequence.delayMs = std::clamp(integerValue(fields[2]), 0, KEY_SEQUENCE_MAX_DELAY_MS);
    if (fields.size() > 1) sequence.repeatCount = std::min(integerValue(fields[1]), KEY_SEQUENCE_MAX_REPEAT);
    if (fields.empty()) return sequence;

    const TextView keys = fields[0];
    std::size_t start = 0;
    while (sequence.keyNames.size() < KEY_SEQUENCE_MAX_KEYS && start <= keys.size()) {
        const std::size_t comma = keys.find(u',', start);
        const std::size_t end = comma == TextView::npos ? keys.size() : comma;
        if (end == start) break;  // the first empty name ends the list
        sequence.keyNames.emplace_back(keys.substr(start, end - start));
        if (comma == TextView::npos) break;
        start = comma + 1;
    }
    return sequence;
}

}  // namespace v3
