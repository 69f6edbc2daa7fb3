#pragma once
// A message box captioned with the program's name: how the features tell or ask the user.
#include "base/Text.h"
#include "platform/Platform.h"

namespace v3 {

MessageResult showAppMessage(Platform& platform, WindowHandle owner, const Text& text, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok);

}  // namespace v3
