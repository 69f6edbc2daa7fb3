#pragma once
#include <set>
#include <vector>

#include "platform/Timers.h"

namespace v3::test {

class FakeTimers : public Timers {
public:

};

}  // namespace v3::test
