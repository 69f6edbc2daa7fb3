// Stand-ins for actions of features that have not landed yet, so that the program and
// its tests link meanwhile. A feature that implements one of them deletes it here.
#include "core/app/Vrilo3App.h"

namespace v3 {

CVrilo3App::CVrilo3App(Platform& platform) : platform_(platform) {}
CVrilo3App::~CVrilo3App() = default;

// Until the start and the menu commands land: nothing is saved, nothing rebuilt.
void CVrilo3App::saveData() {}
void CVrilo3App::rebuildTreeView() {}

}  // namespace v3
