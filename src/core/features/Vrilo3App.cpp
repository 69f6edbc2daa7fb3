// Construction of the application object and the hand-over of its windows.
#include "core/features/Vrilo3App.h"

namespace v3 {

CVrilo3App::CVrilo3App(Platform& platform) : platform_(platform) {}

// The members release what they own: the tree before the control it drives goes away
// with the windows, the mutex and the language module last.
CVrilo3App::~CVrilo3App() = default;

void CVrilo3App::attachViews(MainFrameView* mainFrameView, PopupView* popup, FirstStartView* firstStart,
                             TreeControl* treeControl) {
    mainFrame = mainFrameView;
    treeDialog = popup;
    firstStartView_ = firstStart;
    if (treeControl != treeControl_) {
        tree.reset();
        treeControl_ = treeControl;
        if (treeControl_) tree = std::make_unique<CVrilo3Tree>(*treeControl_, platform_);
    }
}

}  // namespace v3
