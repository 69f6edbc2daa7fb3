// "$RELATE<" document ">$RELATE" and "$SHELL<" command ">$SHELL": documents opened and
// programs started, leaving no text behind. Text from outside the item stays data: in a
// command each word it touches is one quoted argument, and as a document it is opened
// without a question only as a web or mail address.
#include <functional>

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/io/FileIO.h"
#include "core/macro/MacroSteps.h"
#include "core/macro/ShellCommand.h"

namespace v3 {

namespace {

struct LaunchMarkers {
    TextView open;
    TextView close;
};

void launchEach(MarkedText& macro, const LaunchMarkers& markers, const std::function<void(const MarkedText&)>& launch) {
    const std::size_t firstOpen = macro.find(markers.open);
    if (firstOpen == MarkedText::npos) return;
    const std::size_t firstClose = macro.find(markers.close);
    if (firstClose == MarkedText::npos || firstClose < firstOpen) {
        macro.erase(firstOpen, markers.open.size());
        return;
    }
    for (std::size_t open = firstOpen; open != MarkedText::npos; open = macro.find(markers.open)) {
        const std::size_t argumentStart = open + markers.open.size();
        const std::size_t close = macro.find(markers.close, argumentStart);
        const std::size_t end = close == MarkedText::npos ? macro.size() : close + markers.close.size();
        const std::size_t argumentEnd = close == MarkedText::npos ? macro.size() : close;
        const MarkedText argument = macro.slice(argumentStart, argumentEnd - argumentStart);
        macro.erase(open, end - open);
        launch(argument);
    }
}

bool isWebOrMailAddress(TextView target) {
    const Text lower = asciiLower(target.substr(0, 7));
    return startsWith(lower, u"http:") || startsWith(lower, u"https:") || startsWith(lower, u"mailto:");
}

// An address with outside text in it: the characters an address cannot hold as they are
// written as %XX, so that none of them ends the address where a browser is given it.
Text encodeOutside(const MarkedText& target) {
    constexpr TextView kUnsafe = u" \"<>\\^`{|}";
    Text encoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char16_t c = target.text()[i];
        if (target.isOutside(i) && (c < 0x20 || c == 0x7F || kUnsafe.find(c) != TextView::npos)) {
            constexpr char16_t kHex[] = u"0123456789ABCDEF";
            encoded += u'%';
            encoded += kHex[(c >> 4) & 0xF];
            encoded += kHex[c & 0xF];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

bool mayLaunch(const MacroEnvironment& environment, LaunchKind kind, const Text& what) {
    return !environment.mayLaunch || environment.mayLaunch(kind, what);
}

}  // namespace

void openDocuments(MarkedText& macro, const MacroEnvironment& environment) {
    // A document that does not open is not reported.
    launchEach(macro, {u"$RELATE<", u">$RELATE"}, [&](const MarkedText& argument) {
        Text target = argument.text();
        if (argument.anyOutside(0, MarkedText::npos)) {
            if (isWebOrMailAddress(target)) {
                target = encodeOutside(argument);
            } else if (!askMacroQuestion(environment,
                                         formatText(environment.platform.system().loadString(IDS_OPEN_OUTSIDE_TARGET),
                                                    target))) {
                return;
            }
        }
        if (mayLaunch(environment, LaunchKind::Document, target)) environment.platform.processes().openDocument(target);
    });
}

void startCommands(MarkedText& macro, const MacroEnvironment& environment) {
    const auto isFile = [&](const Text& path) { return fileExists(pathInFolder(environment.appPath, path)); };
    // A command that does not start is not reported; one refused for its outside text is.
    launchEach(macro, {u"$SHELL<", u">$SHELL"}, [&](const MarkedText& argument) {
        const ShellCommand command =
            makeShellCommand(argument,
                             environment.isFile ? environment.isFile : std::function<bool(const Text&)>(isFile));
        if (command.refused) {
            showMacroWarning(environment,
                             formatText(environment.platform.system().loadString(IDS_COMMAND_REFUSED_INTERPRETER),
                                        command.commandLine),
                             true);
            return;
        }
        if (command.commandLine.empty() || !mayLaunch(environment, LaunchKind::Program, command.commandLine)) return;
        environment.platform.processes().startProcess(command.application, command.commandLine,
                                                      MACRO_INPUT_IDLE_TIMEOUT_MS);
    });
}

}  // namespace v3
