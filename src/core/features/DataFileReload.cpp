// The data file changed by another program (a sync engine bringing another PC's save) is
// taken in whole, or not at all.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/DataSession.h"

namespace v3 {

bool DataSession::dataFileChangedOutside() const {
    return tree_ && !loadedPath_.empty() && init_.dataPath == loadedPath_ && dataFiles_.changedOutside(loadedPath_);
}

bool DataSession::reloadChangedDataFile(Text& problem) {
    // A file opened read-only is someone else's: its items that start something ask first.
    const DataOrigin origin = init_.dataReadOnly ? DataOrigin::Outside : DataOrigin::Own;
    if (!tree_->reloadKeepingView(loadedPath_, init_.dataFormat, origin)) {
        problem = tree_->lastFileProblem();
        if (problem.empty()) problem = platform_.system().loadString(IDS_DATA_FILE_CUT_SHORT);
        V3_LOG(u"changed data file not taken in \"%s\": %s", loadedPath_, problem);
        return false;
    }
    dataFiles_.loaded(loadedPath_, tree_->lastRead().identity);
    rememberBase();
    // What was read is what the file holds: nothing to write until the user changes something.
    savedAt_ = inStep_ = recordChanges_.stamp();
    return true;
}

}  // namespace v3
