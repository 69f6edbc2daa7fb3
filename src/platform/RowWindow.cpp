/*
 * Does the index arithmetic for a view over a long list of rows, of which only a run beginning at
 * start_ is held. Key presses and scroll requests are turned into row indexes first; scrollTo then
 * moves the view and tells whether the held run still covers it, and makeAround builds a new run
 * when it does not. Lookups try the held rows before the whole list.
 */
#include "platform/RowWindow.h"

#include <algorithm>

namespace v3 {

namespace {

// The highest top a view of `page` rows may have over `count` rows.
std::size_t lastTop(std::size_t count, std::size_t page) { return count > page ? count - page : 0; }

}  // namespace

std::vector<TreeItem> RowWindow::foldersAboveHeldRows() const {
    return held_.empty() ? std::vector<TreeItem>() : rows_.foldersAbove(held_.front());
}

// With 5000 rows, a page of 30 and top 100, the margin is 30, so rows 70 to 159 are held.
void RowWindow::makeAround(std::size_t page) {
    const std::size_t count = rows_.count();
    const std::size_t margin = std::max(page, kMinimumMargin);
    top_ = std::min(top_, lastTop(count, page));
    start_ = top_ > margin ? top_ - margin : 0;
    const std::size_t end = std::min(count, top_ + page + margin);
    // Must come before rowAt: start_ is already the new one, and the old rows would be read at the
    // wrong places.
    held_.clear();
    TreeItem row = rowAt(start_);
    for (std::size_t index = start_; row && index < end; ++index, row = rows_.next(row)) held_.push_back(row);
}

void RowWindow::reset() {
    top_ = start_ = 0;
    held_.clear();
}

std::size_t RowWindow::indexOf(TreeItem item) const {
    const auto held = std::find(held_.begin(), held_.end(), item);
    if (held != held_.end()) return start_ + static_cast<std::size_t>(held - held_.begin());
    return rows_.indexOf(item);
}

TreeItem RowWindow::rowAt(std::size_t index) const {
    if (index >= start_ && index - start_ < held_.size()) return held_[index - start_];
    return rows_.at(index);
}

// The view moves even when the result is false, so a following makeAround builds around the new
// top.
bool RowWindow::scrollTo(std::size_t top, std::size_t page) {
    const std::size_t count = rows_.count();
    top = std::min(top, lastTop(count, page));
    const std::size_t end = start_ + held_.size();
    top_ = top;
    // A window that ends with the list is enough even if the view is taller than the rows left.
    return top >= start_ && (top + page <= end || end == count);
}

std::optional<std::size_t> RowWindow::topShowing(std::size_t index, std::size_t page) const {
    if (index < top_) return index;
    // Puts the row at the bottom of the view: row 50 with a page of 20 gives top 31, showing 31 to
    // 50.
    if (index >= top_ + page) return index - page + 1;
    return std::nullopt;
}

bool RowWindow::viewPassesWindow(std::size_t page) const {
    const std::size_t end = start_ + held_.size();
    return top_ + page > end && end < rows_.count();
}

std::optional<RowMove> RowWindow::move(RowKey key, TreeItem selected, std::size_t page) const {
    const std::size_t count = rows_.count();
    if (count == 0) return std::nullopt;
    const std::size_t at = selected ? indexOf(selected) : 0;
    RowMove move;
    switch (key) {
    case RowKey::Down:
        move.select = selected ? rows_.next(selected) : rowAt(0);
        break;
    case RowKey::Up:
        move.select = selected ? rows_.previous(selected) : rowAt(0);
        break;
    case RowKey::Home:
        move.select = rowAt(0);
        break;
    case RowKey::End:
        move.select = rows_.last();
        break;
    case RowKey::PageDown: {
        // To the bottom of the page first, then a page further, as the control does.
        const std::size_t bottom = top_ + page - 1;
        // With top 10 and a page of 20, row 15 goes to 29 without scrolling; row 29 goes to 48 and
        // the top to 29, so the old bottom row stays in sight.
        const std::size_t target = std::min(count - 1, at < bottom ? bottom : at + page - 1);
        if (target >= top_ + page) move.scrollFirst = target - page + 1;
        move.select = rowAt(target);
        break;
    }
    case RowKey::PageUp: {
        // The mirror image: with top 40 and a page of 20, row 45 goes to 40, and row 40 goes to
        // 21, which becomes the top. Near the start it stops at row 0.
        const std::size_t target = at > top_ ? top_ : (at >= page - 1 ? at - (page - 1) : 0);
        if (target < top_) move.scrollFirst = target;
        move.select = rowAt(target);
        break;
    }
    case RowKey::Sideways:
        // The control opens, closes and steps to the parent or the first child itself; both
        // are in the window once the selection is in view.
        if (selected) move.scrollFirst = topShowing(at, page);
        move.controlGoesOn = true;
        break;
    }
    return move;
}

std::size_t RowWindow::scrollTarget(ScrollRequest request, std::size_t page, long long thumb) const {
    const auto top = static_cast<long long>(top_);
    const auto pageRows = static_cast<long long>(page);
    // Signed, so that a line up from row 0 gives -1 and is raised to 0 instead of wrapping. Bottom
    // asks for the row count, past the last possible top, and relies on scrollTo to lower it.
    const long long wanted = [&] {
        switch (request) {
        case ScrollRequest::LineUp:
            return top - 1;
        case ScrollRequest::LineDown:
            return top + 1;
        case ScrollRequest::PageUp:
            return top - pageRows;
        case ScrollRequest::PageDown:
            return top + pageRows;
        case ScrollRequest::Top:
            return 0LL;
        case ScrollRequest::Bottom:
            return static_cast<long long>(rows_.count());
        case ScrollRequest::Thumb:
            return thumb;
        }
        return top;
    }();
    return static_cast<std::size_t>(std::max(0LL, wanted));
}

}  // namespace v3
