#pragma once
// The walk through a long list of rows that both the portable window of rows and the real
// tree view control take: each key, and the row it reaches in a view of `page` rows.
#include <cstddef>

#include "platform/RowWindow.h"

namespace v3::test {

struct LongListStep {
    RowKey key;
    // The row reached: the last one, or `pages` pages and `rows` rows down from the first.
    bool last;
    std::size_t pages;
    std::ptrdiff_t rows;

    std::size_t row(std::size_t page, std::size_t count) const {
        if (last) return count - 1;
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pages * page) + rows);
    }
};

// From the first row selected at the top of the list.
inline constexpr LongListStep kLongListWalk[] = {
    {RowKey::End, true, 0, 0},         // the last row
    {RowKey::Home, false, 0, 0},       // the first
    {RowKey::PageDown, false, 1, -1},  // the bottom of the page
    {RowKey::PageDown, false, 2, -2},  // then a page further
    {RowKey::PageUp, false, 1, -1},    // the top of the page
    {RowKey::PageUp, false, 0, 0},     // then a page back
    {RowKey::Up, false, 0, 0},         // nothing before the first row
    {RowKey::Down, false, 0, 1},
};

}  // namespace v3::test
