#include "core/features/HelpPages.h"

#include "base/ResourceIds.h"

namespace v3 {

Text helpPageName(int commandId) {
    switch (commandId) {
    case ID_HELP_WIKI: return u"index.html";
    // Reports and questions both go where the guide says how to report a problem.
    case ID_HELP_ISSUES:
    case ID_HELP_DISCUSSIONS: return u"reporting.html";
    default: return {};
    }
}

}  // namespace v3
