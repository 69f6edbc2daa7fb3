#pragma once
// One ordered record across several fakes, for tests that care how key events, clipboard
// writes, posted messages and waits interleave.
#include <string>
#include <vector>

namespace v3::test {

struct Journal {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
    void clear() { entries.clear(); }
};

}  // namespace v3::test
