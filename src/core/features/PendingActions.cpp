// Stand-ins for actions of features that have not landed yet, so that the program and
// its tests link meanwhile. A feature that implements one of them deletes it here.
#include "core/features/Vrilo3App.h"

namespace v3 {

// Until the menu commands land: nothing rebuilt.
void CVrilo3App::rebuildTreeView() {}

}  // namespace v3
