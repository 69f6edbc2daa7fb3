#pragma once
// A text that remembers, for each character, whether it is the item's own text or was
// brought in from outside (the selection, the clipboard, a plug-in's result). Searches
// for macro syntax only see the item's own characters, so outside text is always plain
// data, even where it spells a marker or joins the item's text to form one.
#include <cstddef>
#include <vector>

#include "base/Text.h"

namespace v3 {

class MarkedText {
public:
    enum class Origin : unsigned char { Item, Outside };
    static constexpr std::size_t npos = Text::npos;

    MarkedText() = default;
    explicit MarkedText(TextView text, Origin origin = Origin::Item);

    const Text& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    bool isOutside(std::size_t index) const { return origins_[index] == Origin::Outside; }
    // True when any character of [pos, pos + count) came from outside.
    bool anyOutside(std::size_t pos, std::size_t count) const;

    // The first occurrence of `marker` at or after `from` made of item characters only.
    std::size_t find(TextView marker, std::size_t from = 0) const;
    std::size_t find(char16_t marker, std::size_t from = 0) const;
    bool contains(TextView marker) const { return find(marker) != npos; }

    MarkedText slice(std::size_t pos, std::size_t count) const;
    void append(const MarkedText& piece);
    void erase(std::size_t pos, std::size_t count);
    void replace(std::size_t pos, std::size_t count, const MarkedText& piece);
    // Replaces every occurrence left to right; what a replacement inserted is not searched.
    void replaceAll(TextView marker, const MarkedText& replacement);
    void eraseAll(TextView marker) { replaceAll(marker, MarkedText()); }

private:
    Text text_;
    std::vector<Origin> origins_;
};

}  // namespace v3
