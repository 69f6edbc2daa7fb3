#include "win32/platform/Win32Platform.h"

namespace v3::win32 {

Win32Platform::Win32Platform() = default;

// Members go in reverse order: hotkeys and the hook are released before the COM apartment ends.
Win32Platform::~Win32Platform() = default;

}  // namespace v3::win32
