#include "base/ResourceIds.h"
#include "core/macro/MacroSteps.h"

namespace v3 {

void showMacroWarning(const MacroEnvironment& environment, const Text& text, bool systemModal) {
    Dialogs& dialogs = environment.platform.dialogs();
    const Text caption = environment.platform.system().loadString(IDS_APP_TITLE);
    if (systemModal)
        dialogs.systemModalMessageBox(environment.messageOwner, text, caption, MessageButtons::Ok,
                                      MessageIcon::Warning);
    else dialogs.messageBox(environment.messageOwner, text, caption, MessageButtons::Ok, MessageIcon::Warning);
    if (environment.afterWarning) environment.afterWarning();
}

bool askMacroQuestion(const MacroEnvironment& environment, const Text& text) {
    const MessageResult answer =
        environment.platform.dialogs().systemModalMessageBox(environment.messageOwner, text,
                                                             environment.platform.system().loadString(IDS_APP_TITLE),
                                                             MessageButtons::YesNo, MessageIcon::Warning);
    if (environment.afterWarning) environment.afterWarning();
    return answer == MessageResult::Yes;
}

}  // namespace v3
