#pragma once
// What an item's text becomes when it is pasted: the macro blocks expanded (date and
// time, selection, clipboard, plug-in calls, documents opened, programs started).
//
// Text from outside the item (the selection, the clipboard, a plug-in's result) is kept
// apart from the item's own text while expanding: it is never read as macro syntax, so
// it can never start a program, open a document, call a plug-in or press keys, whatever
// it holds, and it is inserted exactly as it came.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Text.h"
#include "core/data/DataEntry.h"
#include "core/data/DataPlugins.h"
#include "core/macro/MarkedText.h"
#include "platform/Platform.h"

namespace v3 {

// Macro mode of the built-in engine; "no" turns expansion off; any other mode names a
// data plug-in that may expand the text itself. An empty mode means the built-in engine.
inline constexpr char16_t MACRO_MODE_OFF[] = u"no";
inline constexpr char16_t MACRO_MODE_BUILT_IN[] = u"Vrilo3Data1.0";

// Longest wait for a started program to become ready for input, so a program that never
// does cannot freeze ours.
inline constexpr std::uint32_t MACRO_INPUT_IDLE_TIMEOUT_MS = 5000;

// What an item is about to start, as its consent is asked for.
enum class LaunchKind { Program, Document, Library };

struct MacroEnvironment {
    Platform& platform;
    Text appPath;  // program folder, with trailing backslash: the base of relative names
    const std::vector<PluginInfo>* dataPlugins = nullptr;  // searched by format name for the mode
    WindowHandle targetActive = 0;                         // the paste target, as handed to macro plug-ins
    WindowHandle targetFocus = 0;
    WindowHandle messageOwner = 0;  // owner of the warnings
    // Called after each warning box has closed: the box took the foreground from the
    // paste target, which must have it back before anything is pasted.
    std::function<void()> afterWarning;
    // Asked before each program, document and plug-in library, with exactly what (the
    // command line, the document, the library's full path); false: it is not started.
    // Unset: all of them are.
    std::function<bool(LaunchKind, const Text&)> mayLaunch{};
    // No plug-in library is loaded at all (the folders they come from are not safe).
    bool pluginsBlocked = false;
    // Whether a program path names a file; unset: the file system, relative paths
    // against the program folder.
    std::function<bool(const Text&)> isFile{};
};

// Never fails: always returns a text (the data unchanged with mode "no").
Text expandMacro(const MacroEnvironment& environment, const DataEntry& entry, const Text& selection,
                 const Text& clipboard, const Text& mode);

// The same expansion, remembering which characters came from outside the item, so that
// the key-press blocks are then looked for in the item's own text only.
MarkedText expandMacroMarked(const MacroEnvironment& environment, const DataEntry& entry, const Text& selection,
                             const Text& clipboard, const Text& mode);

}  // namespace v3
