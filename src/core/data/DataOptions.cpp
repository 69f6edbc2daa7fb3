#include "core/data/DataOptions.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "base/Log.h"

namespace v3 {

namespace {

bool isOptionSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\u3000';
}

struct ValueSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Where the value of `key` stands in `options`: after the first "=" at or after the
// first occurrence of the key, up to the line feed, trimmed. Positions are the same in
// the lower-cased text and the original, since only ASCII letters are folded.
std::optional<ValueSpan> findValue(const Text& lowered, TextView key) {
    const std::size_t keyAt = lowered.find(asciiLower(key));
    if (keyAt == Text::npos) return std::nullopt;
    const std::size_t equals = lowered.find(u'=', keyAt);
    if (equals == Text::npos) return std::nullopt;
    std::size_t begin = equals + 1;
    std::size_t end = lowered.find(u'\n', begin);
    if (end == Text::npos) end = lowered.size();
    while (begin < end && isOptionSpace(lowered[begin])) ++begin;
    while (end > begin && isOptionSpace(lowered[end - 1])) --end;
    return ValueSpan{begin, end};
}

// The decimal integer at the start of the value, saturating like the C library's strtol.
std::int32_t leadingInteger(TextView value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) negative = value[i++] == u'-';
    std::int64_t number = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        number = number * 10 + (value[i] - u'0');
        if (number > limit) number = limit;
    }
    if (negative) number = -number;
    if (number > std::numeric_limits<std::int32_t>::max()) number = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number);
}

}  // namespace

std::int32_t getDataOption(TextView options, TextView key) {
    const Text lowered = asciiLower(options);
    std::int32_t result = -1;
    if (auto span = findValue(lowered, key)) {
        const TextView value = TextView(lowered).substr(span->begin, span->end - span->begin);
        if (value == u"yes") result = 1;
        else if (value == u"no") result = 0;
        else if (!value.empty()) result = leadingInteger(value);
    }
    V3_LOG(u"getDataOption \"%s\" %d", key, result);
    return result;
}

Text getDataOptionHex(TextView options, TextView key) {
    Text result;
    if (auto span = findValue(asciiLower(options), key))
        result = Text(options.substr(span->begin, span->end - span->begin));
    V3_LOG(u"getDataOptionHex \"%s\" %s", key, result);
    return result;
}

bool hasDataOption(TextView options, TextView key) {
    const Text lowered = asciiLower(options);
    const std::size_t keyAt = lowered.find(asciiLower(key));
    return keyAt != Text::npos && lowered.find(u'=', keyAt) != Text::npos;
}

}  // namespace v3
