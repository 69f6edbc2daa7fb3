#include "core/config/PortableFolders.h"

namespace v3 {

std::vector<Text> portableFoldersOpenToOthers(System& system, const Text& appPath) {
    Text programFolder = appPath;
    if (!programFolder.empty() && programFolder.back() == u'\\') programFolder.pop_back();
    std::vector<Text> open;
    for (const Text& folder : {programFolder, programFolder + u"\\rw_plugin", programFolder + u"\\plugin"})
        if (system.othersMayWrite(folder)) open.push_back(folder);
    return open;
}

}  // namespace v3
