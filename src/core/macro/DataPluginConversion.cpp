// A data plug-in that expands the whole text itself, chosen by the macro mode.
#include <vector>

#include "base/ResourceIds.h"
#include "core/macro/MacroSteps.h"
#include "vrilo3_plugin.h"

namespace v3 {

namespace {

const PluginInfo* findDataPlugin(const MacroEnvironment& environment, const Text& formatName) {
    if (!environment.dataPlugins) return nullptr;
    for (const PluginInfo& plugin : *environment.dataPlugins)
        if (plugin.formatName == formatName) return &plugin;
    return nullptr;
}

}  // namespace

std::optional<Text> convertWithDataPlugin(const MacroEnvironment& environment, const Text& data, const Text& selection,
                                          const Text& clipboard, const Text& mode) {
    const PluginInfo* plugin = findDataPlugin(environment, mode);
    if (!plugin) {
        showMacroWarning(environment, environment.platform.system().loadString(IDS_NO_MACRO_PLUGIN), false);
        return std::nullopt;
    }
    std::unique_ptr<Library> library = environment.platform.libraries().load(plugin->dllPath);
    if (!library) return std::nullopt;
    auto convert = reinterpret_cast<Vrilo3ConvertMacroFunction>(library->symbol("convertMacro"));
    if (!convert) return std::nullopt;

    std::vector<char16_t> buffer((data.size() + 1024) * 10, u'\0');
    const std::int32_t accepted = convert(data.c_str(), buffer.data(), static_cast<std::int32_t>(buffer.size()),
                                          selection.c_str(), clipboard.c_str());
    // Only the low byte carries the answer; the library may leave the rest undefined.
    if ((accepted & 0xFF) == 0) return std::nullopt;
    buffer.back() = u'\0';
    return Text(buffer.data());
}

}  // namespace v3
