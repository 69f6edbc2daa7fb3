#pragma once
#include <set>
#include <vector>

#include "platform/Clipboard.h"

namespace v3::test {

class FakeClipboard : public Clipboard {
public:

};

}  // namespace v3::test
