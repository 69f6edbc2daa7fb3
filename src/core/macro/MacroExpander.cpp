#include "core/macro/MacroExpander.h"

#include "core/macro/MacroSteps.h"

namespace v3 {

namespace {

constexpr TextView kBlockOpen = u"<vriloMACRO>";
constexpr TextView kBlockClose = u"</vriloMACRO>";
constexpr TextView kOldBlockOpen = u"<vrilo2MACRO>";
constexpr TextView kOldBlockClose = u"</vrilo2MACRO>";

struct Inserts {
    MarkedText selection;
    MarkedText clipboard;
};

void expandBlock(MarkedText& macro, const MacroEnvironment& environment, const DataEntry& entry, const LocalTime& now,
                 const Inserts& inserts) {
    replaceDateTimeTokens(macro, now);
    macro.replaceAll(u"$SEL", inserts.selection);
    macro.replaceAll(u"$CLIP", inserts.clipboard);
    callMacroPlugins(macro, environment, entry);
    openDocuments(macro, environment);
    startCommands(macro, environment);
}

MarkedText expandBuiltIn(const MacroEnvironment& environment, const DataEntry& entry, const Text& selection,
                         const Text& clipboard) {
    const Inserts inserts{MarkedText(selection, MarkedText::Origin::Outside),
                          MarkedText(clipboard, MarkedText::Origin::Outside)};
    // One reading of the clock, so that every token of every block tells the same time.
    const LocalTime now = environment.platform.clock().localTime();
    MarkedText work(entry.data);
    work.replaceAll(kOldBlockOpen, MarkedText(kBlockOpen));
    work.replaceAll(kOldBlockClose, MarkedText(kBlockClose));

    // What a block produces goes to the result and is never searched for further blocks.
    MarkedText result;
    // For "a<vriloMACRO>$Y</vriloMACRO>b" the first turn copies "a", expands positions 1 to 27 and
    // continues at 28; the second finds no block, copies "b" and ends.
    for (std::size_t position = 0;;) {
        const std::size_t start = work.find(kBlockOpen, position);
        result.append(work.slice(position, start == MarkedText::npos ? MarkedText::npos : start - position));
        if (start == MarkedText::npos) break;
        const std::size_t close = work.find(kBlockClose, start);
        // A block that is never closed runs to the end of the text.
        const std::size_t end = close == MarkedText::npos ? work.size() : close + kBlockClose.size();
        MarkedText macro = work.slice(start, end - start);
        macro.eraseAll(kBlockOpen);
        macro.eraseAll(kBlockClose);
        expandBlock(macro, environment, entry, now, inserts);
        result.append(macro);
        position = end;
    }
    // Comes after the last block, so a restored "$" is not expanded: "@v3m$@Y" passes the date
    // step untouched and ends as "$Y".
    removeProtection(result);
    return result;
}

}  // namespace

MarkedText expandMacroMarked(const MacroEnvironment& environment, const DataEntry& entry, const Text& selection,
                             const Text& clipboard, const Text& mode) {
    // Relative library names, commands and paths are resolved against the program folder.
    environment.platform.processes().setCurrentDirectory(environment.appPath);
    if (mode == MACRO_MODE_OFF) return MarkedText(entry.data);
    if (!mode.empty() && mode != MACRO_MODE_BUILT_IN) {
        // A conversion that yields nothing falls through to the built-in expansion; one that
        // succeeds is returned without block handling or removeProtection().
        if (std::optional<Text> converted = convertWithDataPlugin(environment, entry.data, selection, clipboard, mode))
            return MarkedText(*converted);
    }
    return expandBuiltIn(environment, entry, selection, clipboard);
}

Text expandMacro(const MacroEnvironment& environment, const DataEntry& entry, const Text& selection,
                 const Text& clipboard, const Text& mode) {
    return expandMacroMarked(environment, entry, selection, clipboard, mode).text();
}

void removeProtection(MarkedText& text) {
    text.replaceAll(u"@v3mO@", MarkedText(u"O"));
    text.replaceAll(u"@v3m$@", MarkedText(u"$"));
}

}  // namespace v3
