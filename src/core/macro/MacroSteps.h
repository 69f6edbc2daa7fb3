#pragma once
// The steps of expanding an item's text, in the order they run.
#include <optional>

#include "base/Text.h"
#include "core/macro/MacroExpander.h"
#include "core/macro/MarkedText.h"
#include "platform/Clock.h"

namespace v3 {

// The data plug-in named by `mode` expands the whole text through its convertMacro.
// Empty when it declines or cannot (no such library, no such export); shows 62212 when
// no data plug-in has that format name.
std::optional<Text> convertWithDataPlugin(const MacroEnvironment& environment, const Text& data, const Text& selection,
                                          const Text& clipboard, const Text& mode);

// The date and time tokens, replaced in this order, with the texts of `now`.
void replaceDateTimeTokens(MarkedText& macro, const LocalTime& now);

// "$PLUG-IN<" library "," parameter ">$PLUG-IN": each replaced by the library's result;
// a failed call leaves its inner text without the markers.
void callMacroPlugins(MarkedText& macro, const MacroEnvironment& environment, const DataEntry& entry);

// "$RELATE<" document ">$RELATE", then "$SHELL<" command ">$SHELL": removed from the
// text, each document opened and each command started.
void openDocuments(MarkedText& macro, const MacroEnvironment& environment);
void startCommands(MarkedText& macro, const MacroEnvironment& environment);

// The item's escapes "@v3mO@" and "@v3m$@" turned into "O" and "$"; text from outside
// the item is left exactly as it came.
void removeProtection(MarkedText& text);

// A warning box with the application's title.
void showMacroWarning(const MacroEnvironment& environment, const Text& text, bool systemModal);
// A system-modal Yes/No question with a warning icon; true for Yes.
bool askMacroQuestion(const MacroEnvironment& environment, const Text& text);

}  // namespace v3
