// "$PLUG-IN<" library "," parameter ">$PLUG-IN": a call of the library's VriloPlugIn.
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/macro/MacroSteps.h"
#include "vrilo3_plugin.h"

namespace v3 {

namespace {

constexpr TextView kPluginOpen = u"$PLUG-IN<";
constexpr TextView kPluginClose = u">$PLUG-IN";

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The one folder macro plug-ins are loaded from.
Text pluginFolder(const MacroEnvironment& environment) { return environment.appPath + u"plugin"; }

// A name is a file inside the plug-in folder ("plugin\" may come first, as items have
// always written it). Nothing for a name that could reach another folder: a drive, a
// network or "\\?\" path, a root, a ":" (drive or stream) or a segment Windows reads as
// "." or "..", trailing dots and blanks dropped as it does.
std::optional<Text> libraryPath(const MacroEnvironment& environment, TextView name) {
    if (name.size() > 7 && asciiLower(name.substr(0, 6)) == u"plugin" && isSeparator(name[6])) name.remove_prefix(7);
    if (name.empty() || name.find(u':') != TextView::npos) return std::nullopt;
    Text path = pluginFolder(environment);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        const TextView segment = name.substr(start, end - start);
        if (segment.find_last_not_of(u". ") == TextView::npos) return std::nullopt;
        path += u'\\';
        path += segment;
        if (end == name.size()) return path;
        start = end + 1;
    }
}

Text callPluginFunction(Vrilo3MacroPluginFunction function, const Text& parameter, const DataEntry& entry,
                        const MacroEnvironment& environment) {
    const std::size_t size = std::clamp<std::size_t>(5 * parameter.size(), VRILO3_PLUGIN_MIN_RESULT_SIZE,
                                                     std::numeric_limits<std::int32_t>::max());
    std::vector<char16_t> result(size, u'\0');
    const Vrilo3PluginEntry pluginEntry{sizeof(Vrilo3PluginEntry),
                                        VRILO3_PLUGIN_ENTRY_VERSION,
                                        entry.kind,
                                        entry.icon,
                                        entry.id,
                                        entry.parentId,
                                        entry.created,
                                        entry.modified,
                                        entry.title.c_str(),
                                        entry.data.c_str(),
                                        entry.options.get().c_str()};
    const Vrilo3PluginTarget target{sizeof(Vrilo3PluginTarget), VRILO3_PLUGIN_TARGET_VERSION,
                                    static_cast<std::uint64_t>(environment.targetActive),
                                    static_cast<std::uint64_t>(environment.targetFocus)};
    function(parameter.c_str(), result.data(), static_cast<std::int32_t>(size), &pluginEntry, &target);
    result.back() = u'\0';  // a library that filled the buffer to the end is cut, not overrun
    return Text(result.data());
}

// The library's result for `inner` ("library,parameter"); empty after a failure, which
// it has reported.
std::optional<Text> callPlugin(const MarkedText& inner, const MacroEnvironment& environment, const DataEntry& entry) {
    const std::size_t comma = inner.find(u',');
    const Text library = comma == MarkedText::npos ? Text() : inner.slice(0, comma).text();
    MarkedText parameter = comma == MarkedText::npos ? inner : inner.slice(comma + 1, MarkedText::npos);
    System& system = environment.platform.system();

    const std::optional<Text> path = library.empty() ? std::optional<Text>(Text()) : libraryPath(environment, library);
    if (!path) {
        showMacroWarning(environment,
                         formatText(system.loadString(IDS_PLUGIN_OUTSIDE_FOLDER), library, pluginFolder(environment)),
                         true);
        return std::nullopt;
    }
    if (environment.pluginsBlocked && !library.empty()) {
        showMacroWarning(environment, formatText(system.loadString(IDS_PLUGINS_BLOCKED), library), true);
        return std::nullopt;
    }
    // Not agreed to: left like a call that failed, inner text without its markers.
    if (!path->empty() && environment.mayLaunch && !environment.mayLaunch(LaunchKind::Library, *path))
        return std::nullopt;
    std::unique_ptr<Library> loaded = path->empty() ? nullptr : environment.platform.libraries().load(*path);
    if (!loaded) {
        showMacroWarning(environment, formatText(system.loadString(IDS_PLUGIN_NOT_FOUND), library), true);
        return std::nullopt;
    }
    auto function = reinterpret_cast<Vrilo3MacroPluginFunction>(loaded->symbol("VriloPlugIn"));
    if (!function) {
        showMacroWarning(environment, system.loadString(IDS_PLUGIN_FUNCTION_MISSING), true);
        return std::nullopt;
    }
    removeProtection(parameter);
    return callPluginFunction(function, parameter.text(), entry, environment);
}

}  // namespace

void callMacroPlugins(MarkedText& macro, const MacroEnvironment& environment, const DataEntry& entry) {
    const std::size_t firstOpen = macro.find(kPluginOpen);
    if (firstOpen == MarkedText::npos) return;
    const std::size_t firstClose = macro.find(kPluginClose);
    // No closing marker, or one ahead of the first opening marker: nothing is called and just that
    // opening marker goes, so "a$PLUG-IN<b" becomes "ab".
    if (firstClose == MarkedText::npos || firstClose < firstOpen) {
        macro.erase(firstOpen, kPluginOpen.size());
        return;
    }
    // Searching again from the start still ends, because each pass removes one opening marker and
    // a result is marked as outside text, where markers are not found.
    for (std::size_t open = firstOpen; open != MarkedText::npos; open = macro.find(kPluginOpen)) {
        const std::size_t innerStart = open + kPluginOpen.size();
        const std::size_t close = macro.find(kPluginClose, innerStart);
        // A later call that is never closed takes everything up to the end of the text as its
        // inner part.
        const std::size_t innerSize = close == MarkedText::npos ? MarkedText::npos : close - innerStart;
        if (std::optional<Text> result = callPlugin(macro.slice(innerStart, innerSize), environment, entry))
            macro.replace(innerStart, innerSize, MarkedText(*result, MarkedText::Origin::Outside));
        // Around a result the markers go; after a failure the inner text stays without them.
        macro.erase(macro.find(kPluginOpen), kPluginOpen.size());
        if (const std::size_t closeLeft = macro.find(kPluginClose); closeLeft != MarkedText::npos)
            macro.erase(closeLeft, kPluginClose.size());
    }
}

}  // namespace v3
