#include "ui/GuideHelp.h"

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "core/features/AppMessage.h"
#include "core/features/HelpPages.h"
#include "platform/Platform.h"
#include "win32/HandleValues.h"

namespace v3::ui {

bool showGuidePage(Platform& platform, const CInit& init, HWND owner, const Text& page) {
    if (openGuidePage(platform, init.appPath, page)) return true;
    showAppMessage(platform, win32::toWindowHandle(owner),
                   formatText(platform.system().loadString(IDS_HELP_MISSING),
                              guidePagePath(platform, init.appPath, page)),
                   MessageIcon::Warning);
    return true;
}

}  // namespace v3::ui
