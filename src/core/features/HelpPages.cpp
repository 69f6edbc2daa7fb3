#include "core/features/HelpPages.h"

#include "base/ResourceIds.h"

namespace v3 {

Text helpPageName(int commandId) {
    switch (commandId) {
    case ID_HELP_GUIDE: return u"index.html";
    case ID_HELP_REPORTING: return u"reporting.html";
    default: return {};
    }
}

}  // namespace v3
