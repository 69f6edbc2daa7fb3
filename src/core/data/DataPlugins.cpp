// Data plug-in formats. No plug-in library is loaded by this build: a format name finds a
// plug-in only when discovery has listed one, and reading or writing one reports failure.
#include "base/ResourceIds.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/Platform.h"

namespace v3 {

namespace {

void warn(Platform& platform, int messageId) {
    System& system = platform.system();
    platform.dialogs().messageBox(0, system.loadString(messageId), system.loadString(IDS_APP_TITLE), MessageButtons::Ok,
                                  MessageIcon::Warning);
}

}  // namespace

const PluginInfo* CVrilo3Tree::findPlugin(const Text& formatName) const {
    for (const PluginInfo& plugin : plugins)
        if (plugin.formatName == formatName) return &plugin;
    return nullptr;
}

bool CVrilo3Tree::readPluginFile(const Text& path, const Text& formatName, DataList& list) {
    if (!findPlugin(formatName)) {
        warn(platform_, IDS_NO_PLUGIN_FOR_READING);
        return false;
    }
    return false;
}

bool CVrilo3Tree::writePluginFile(const Text& path, const Text& formatName, const std::vector<DataEntry>& list) {
    if (!findPlugin(formatName)) {
        warn(platform_, IDS_NO_PLUGIN_FOR_WRITING);
        return false;
    }
    return false;
}

}  // namespace v3
