/*
 * Keeps a text and a parallel list of origins, one per character, and searches the text while
 * passing over matches that touch outside characters. The two sequences must stay equally long, so
 * slicing, appending and replacing do the same to both; erasing is replacing with nothing.
 * Positions and counts given to the slicing and editing methods are clamped to the text, which
 * lets callers pass npos for "up to the end".
 */
#include "core/macro/MarkedText.h"

#include <algorithm>

namespace v3 {

MarkedText::MarkedText(TextView text, Origin origin) : text_(text), origins_(text.size(), origin) {}

bool MarkedText::anyOutside(std::size_t pos, std::size_t count) const {
    // The position is clamped first, so that size() - pos cannot wrap below zero.
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    return std::any_of(origins_.begin() + static_cast<std::ptrdiff_t>(pos),
                       origins_.begin() + static_cast<std::ptrdiff_t>(pos + count),
                       [](Origin origin) { return origin == Origin::Outside; });
}

std::size_t MarkedText::find(TextView marker, std::size_t from) const {
    if (marker.empty()) return npos;
    // After a rejected match the search moves on by one character, not by the marker's length,
    // because a valid match may overlap the rejected one.
    for (std::size_t pos = text_.find(marker, from); pos != npos; pos = text_.find(marker, pos + 1))
        if (!anyOutside(pos, marker.size())) return pos;
    return npos;
}

std::size_t MarkedText::find(char16_t marker, std::size_t from) const {
    const char16_t one[1] = {marker};
    return find(TextView(one, 1), from);
}

MarkedText MarkedText::slice(std::size_t pos, std::size_t count) const {
    MarkedText piece;
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    piece.text_ = text_.substr(pos, count);
    piece.origins_.assign(origins_.begin() + static_cast<std::ptrdiff_t>(pos),
                          origins_.begin() + static_cast<std::ptrdiff_t>(pos + count));
    return piece;
}

void MarkedText::erase(std::size_t pos, std::size_t count) { replace(pos, count, MarkedText()); }

void MarkedText::replace(std::size_t pos, std::size_t count, const MarkedText& piece) {
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    text_.replace(pos, count, piece.text_);
    const auto first = origins_.begin() + static_cast<std::ptrdiff_t>(pos);
    // Erasing invalidates `first`, so the insertion uses the iterator that erase returns, which
    // marks the gap.
    origins_.insert(origins_.erase(first, first + static_cast<std::ptrdiff_t>(count)), piece.origins_.begin(),
                    piece.origins_.end());
}

void MarkedText::append(const MarkedText& piece) {
    text_ += piece.text_;
    origins_.insert(origins_.end(), piece.origins_.begin(), piece.origins_.end());
}

void MarkedText::replaceAll(TextView marker, const MarkedText& replacement) {
    if (marker.empty()) return;
    std::size_t pos = find(marker);
    if (pos == npos) return;
    // Built anew rather than replaced in place, so that many occurrences stay linear.
    MarkedText result;
    std::size_t copied = 0;
    // The search runs on the unchanged text and resumes behind the marker: replacing "X" by "XY"
    // in "aXbX" gives "aXYbXY" and does not loop.
    for (; pos != npos; pos = find(marker, copied)) {
        result.append(slice(copied, pos - copied));
        result.append(replacement);
        copied = pos + marker.size();
    }
    result.append(slice(copied, npos));
    *this = std::move(result);
}

}  // namespace v3
