#pragma once
#include <set>
#include <vector>

#include "platform/Sound.h"

namespace v3::test {

class FakeSound : public Sound {
public:

};

}  // namespace v3::test
