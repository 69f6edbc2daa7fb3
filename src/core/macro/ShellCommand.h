#pragma once
// The command line of a "$SHELL<" construct, made so that text from outside the item
// (the clipboard, the selection, a plug-in's result) is always data and never syntax.
//
// The item's own text is read as the system's command-line rules read it (quotes group,
// backslashes escape quotes). A word holding outside characters becomes one quoted
// argument by those rules, whatever the outside text holds: its blanks do not split it,
// its quotes and backslashes do not end it. Words of the item's own text stay exactly as
// written.
#include <functional>

#include "base/Text.h"
#include "core/macro/MarkedText.h"

namespace v3 {

struct ShellCommand {
    // The program's file when the command names it by a path (a folder in it), so the
    // system never guesses where an unquoted path with blanks ends; empty for a bare name,
    // which the system looks for along its search path.
    Text application;
    Text commandLine;
    // The program is the command interpreter (or a batch file, which it runs) and outside
    // text holds a character it would read as syntax even inside quotes: nothing starts.
    bool refused = false;
};

// `isFile` tells whether a path (relative ones against the program folder) names a file.
ShellCommand makeShellCommand(const MarkedText& command, const std::function<bool(const Text&)>& isFile);

// One argument quoted so that the system's rules give it back exactly.
Text quoteArgument(TextView argument);

}  // namespace v3
