/*
 * A field's text is read strictly, so one stray character refuses the whole number. One
 * WholeNumberFields object serves a whole round of store calls: names gather in call order and are
 * not cleared, so the list is read after the last store.
 */
#include "core/settings/WholeNumber.h"

#include <limits>

#include "core/settings/StealthList.h"

namespace v3 {

std::optional<std::int32_t> parseWholeNumber(TextView text) {
    const Text trimmed = trimBlanks(text);
    TextView digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits.remove_prefix(1);
    }
    // Blank text and a lone sign both end here.
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    // One above the maximum is let through so that -2147483648 can be built from its positive
    // digits.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked after each digit, so a long run of digits stops well before the 64-bit value
        // could overflow.
        if (value > kLimit) return std::nullopt;
    }
    if (negative) value = -value;
    // Catches 2147483648 without a minus sign, which the loop's limit allows.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void WholeNumberFields::store(TextView fieldText, std::int32_t& setting, const Text& fieldName) {
    if (const auto number = parseWholeNumber(fieldText)) setting = *number;
    else rejected_.push_back(fieldName);
}

Text WholeNumberFields::rejectedList() const {
    Text list;
    for (const Text& name : rejected_) {
        // The break goes before each name but the first, so the list has no trailing line break.
        if (!list.empty()) list += u"\n";
        list += u"- " + name;
    }
    return list;
}

}  // namespace v3
