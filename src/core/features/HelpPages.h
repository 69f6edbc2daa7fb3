#pragma once
// The addresses of the Help menu's pages, in one place: each is a page of the user's guide
// that ships in the program folder ("docs\<language>\"), in the user's language when the
// guide has it, so that every entry of the menu leads to something real.
#include "base/Text.h"

namespace v3 {

// The guide's page for a command of the Help menu (ID_HELP_GUIDE, ID_HELP_REPORTING),
// relative to the guide's language folder; empty for others.
Text helpPageName(int commandId);

class Platform;

// Opens `page` of the guide (below `appPath`, in the user's language when it has the page)
// with the user's browser. False when the page is missing or could not be opened; the
// caller says so.
bool openGuidePage(Platform& platform, const Text& appPath, const Text& page);
// The page's path as openGuidePage looks it up, for the message of a missing page.
Text guidePagePath(Platform& platform, const Text& appPath, const Text& page);

// The full path of `page` in the guide below `appPath` (ending in a backslash): the
// language folder of `localeCode` when it holds the page, else the English one;
// `exists` tells whether a file is there.
template <typename Exists>
Text helpPagePath(const Text& appPath, const Text& localeCode, const Text& page, Exists&& exists) {
    Text localized = appPath + u"docs\\" + localeCode + u"\\" + page;
    if (!localeCode.empty() && exists(localized)) return localized;
    return appPath + u"docs\\en\\" + page;
}

}  // namespace v3
