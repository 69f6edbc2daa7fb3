#pragma once
#include <set>
#include <vector>

#include "platform/Input.h"

namespace v3::test {

class FakeInput : public Input {
public:
    std::set<int> keysDown;
    bool isKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }
};

}  // namespace v3::test
