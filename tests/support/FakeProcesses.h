#pragma once
#include <set>
#include <vector>

#include "platform/Processes.h"

namespace v3::test {

class FakeProcesses : public Processes {
public:

};

}  // namespace v3::test
