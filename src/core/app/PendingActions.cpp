// Stand-ins for actions of features that have not landed yet, so that the program and
// its tests link meanwhile. A feature that implements one of them deletes it here.
#include "core/app/Vrilo3App.h"

namespace v3 {

CVrilo3App::CVrilo3App(Platform& platform) : platform_(platform) {}
CVrilo3App::~CVrilo3App() = default;

int CVrilo3App::keyNameToCode(TextView keyText, bool characterMode) {
    return keyNames.keyNameToCode(keyText, characterMode, platform_.input(), 0);
}

// Until the paste engine lands: the popup hides and the focus goes back.
void CVrilo3App::closeTreeWindow(int) {
    if (treeDialog) treeDialog->hide();
    setFocusInfo();
    registerAdditionalHotkeys();
    state = STATE_IDLE;
}

bool CVrilo3App::setAppendKeyInit(WindowHandle, KeyEventEntry&) { return false; }
void CVrilo3App::onAdditionalHotkey(int) {}

}  // namespace v3
