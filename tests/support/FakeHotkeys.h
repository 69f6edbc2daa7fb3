#pragma once
#include <set>
#include <vector>

#include "platform/Hotkeys.h"

namespace v3::test {

class FakeHotkeys : public Hotkeys {
public:

};

}  // namespace v3::test
