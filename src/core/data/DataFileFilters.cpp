#include "core/data/DataFileFilters.h"

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/data/DataFile.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/System.h"

namespace v3 {

std::vector<FileFilter> dataFileFilters(System& system, const std::vector<PluginInfo>& plugins) {
    std::vector<FileFilter> filters{
        {system.loadString(IDS_NATIVE_FILTER_NAME), system.loadString(IDS_NATIVE_FILTER_PATTERN)}};
    for (const PluginInfo& plugin : plugins) {
        filters.push_back({formatText(system.loadString(IDS_PLUGIN_FILTER_NAME), plugin.formatName, plugin.extension),
                           formatText(system.loadString(IDS_PLUGIN_FILTER_PATTERN), plugin.extension)});
    }
    return filters;
}

std::vector<FileFilter> openFileFilters(System& system, const std::vector<PluginInfo>& plugins) {
    std::vector<FileFilter> filters = dataFileFilters(system, plugins);
    filters.push_back({system.loadString(IDS_ALL_FILES_FILTER_NAME), u"*.*"});
    return filters;
}

Text formatOfFilter(const std::vector<PluginInfo>& plugins, int filterIndex) {
    // Filter indexes count from 1, the native one: index 2 is plugin 0. An index outside the
    // plugins counts as native.
    const int plugin = filterIndex - 2;
    if (plugin < 0 || plugin >= static_cast<int>(plugins.size())) return FORMAT_NATIVE;
    return plugins[static_cast<std::size_t>(plugin)].formatName;
}

Text formatOfChoice(const std::vector<PluginInfo>& plugins, int filterIndex, const Text& path) {
    Text chosen = formatOfFilter(plugins, filterIndex);
    if (chosen != FORMAT_NATIVE) return chosen;
    const Text lowerPath = asciiLower(path);
    for (const PluginInfo& plugin : plugins) {
        if (plugin.extension.empty()) continue;
        Text suffix(1, u'.');
        suffix += asciiLower(plugin.extension);
        if (endsWith(lowerPath, suffix)) return plugin.formatName;
    }
    return chosen;
}

Text exportPathOf(const std::vector<PluginInfo>& plugins, int filterIndex, const Text& path) {
    const int plugin = filterIndex - 2;
    if (plugin < 0 || plugin >= static_cast<int>(plugins.size())) return path;
    const Text& extension = plugins[static_cast<std::size_t>(plugin)].extension;
    if (extension.empty() || !endsWith(asciiLower(path), DATA_FILE_SUFFIX)) return path;
    Text renamed = path.substr(0, path.size() - DATA_FILE_SUFFIX.size());
    renamed += u'.';
    renamed += extension;
    return renamed;
}

}  // namespace v3
