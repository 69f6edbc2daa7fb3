#include "core/features/HelpPages.h"

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/io/FileIO.h"
#include "platform/Platform.h"

namespace v3 {

Text helpPageName(int commandId) {
    switch (commandId) {
    case ID_HELP_GUIDE:
        return u"index.html";
    case ID_HELP_REPORTING:
        return u"reporting.html";
    default:
        return {};
    }
}

Text guidePagePath(Platform& platform, const Text& appPath, const Text& page) {
    return helpPagePath(appPath, platform.system().loadString(IDS_LOCALE_CODE), page,
                        [](const Text& candidate) { return fileExists(candidate); });
}

bool openGuidePage(Platform& platform, const Text& appPath, const Text& page) {
    const Text path = guidePagePath(platform, appPath, page);
    V3_LOG(u"OpenHelp \"%s\"", path);
    return fileExists(path) && platform.processes().openDocument(path);
}

}  // namespace v3
