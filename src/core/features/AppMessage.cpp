#include "core/features/AppMessage.h"

#include "base/ResourceIds.h"

namespace v3 {

MessageResult showAppMessage(Platform& platform, WindowHandle owner, const Text& text, MessageIcon icon,
                             MessageButtons buttons) {
    return platform.dialogs().messageBox(owner, text, platform.system().loadString(IDS_APP_TITLE), buttons, icon);
}

}  // namespace v3
