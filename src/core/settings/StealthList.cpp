/*
 * A name is trimmed, tested for a duplicate in lower case, then placed by binary search. That
 * search and the full sort share one ordering, and it needs a list already sorted by it, so names
 * from elsewhere go through sortedStealthNames before any are added.
 */
#include "core/settings/StealthList.h"

#include <algorithm>

namespace v3 {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\u3000' ||
           c == u'\u00a0';
}

// Case-blind first, so "abc" and "ABD" sort as a reader expects; exact order breaks ties.
bool sortsBefore(const Text& a, const Text& b) {
    const Text la = asciiLower(a);
    const Text lb = asciiLower(b);
    if (la != lb) return la < lb;
    return a < b;
}

}  // namespace

Text trimBlanks(TextView text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    // Text of blanks alone ends with begin equal to end and gives an empty result.
    return Text(text.substr(begin, end - begin));
}

bool stealthNameAddable(TextView text) { return !trimBlanks(text).empty(); }

std::optional<std::size_t> addStealthName(std::vector<Text>& names, TextView text) {
    Text name = trimBlanks(text);
    if (name.empty()) return std::nullopt;
    const Text folded = asciiLower(name);
    if (std::any_of(names.begin(), names.end(), [&](const Text& held) { return asciiLower(held) == folded; }))
        return std::nullopt;
    // With "abc" and "ABE" held, "ABD" goes to index 1.
    const auto place = std::lower_bound(names.begin(), names.end(), name, sortsBefore);
    // The index is taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = static_cast<std::size_t>(place - names.begin());
    names.insert(place, std::move(name));
    return index;
}

std::vector<Text> sortedStealthNames(std::vector<Text> names) {
    std::stable_sort(names.begin(), names.end(), sortsBefore);
    return names;
}

}  // namespace v3
