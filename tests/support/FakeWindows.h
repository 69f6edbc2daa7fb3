#pragma once
#include <set>
#include <vector>

#include "platform/Windows.h"

namespace v3::test {

class FakeWindows : public Windows {
public:

};

}  // namespace v3::test
