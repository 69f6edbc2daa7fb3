#pragma once
// Counts the changes made to what a save writes (the tree's records, their places and
// items), so that the save, and what is built from the tree (the folder hotkeys), can tell
// whether anything changed since they last looked and otherwise do nothing.
#include <cstdint>
#include <functional>

namespace v3 {

class ChangeCount {
public:
    using Stamp = std::uint64_t;
    // A stamp no one has taken: whoever holds it has seen nothing yet.
    static constexpr Stamp kNothingSeen = 0;

    void note() {
        ++changes_;
        if (onChange_) onChange_();
    }
    // Told of every change as it is made, for what a change must start at once (the
    // reading of every copy once a history folder exists).
    void watch(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    Stamp stamp() const { return changes_; }
    bool changedSince(Stamp seen) const { return changes_ != seen; }

private:
    Stamp changes_ = 1;
    std::function<void()> onChange_;
};

}  // namespace v3
