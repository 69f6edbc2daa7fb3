// "$RELATE<" document ">$RELATE" and "$SHELL<" command ">$SHELL": documents opened and
// programs started, leaving no text behind.
#include <functional>

#include "core/macro/MacroSteps.h"

namespace v3 {

namespace {

struct LaunchMarkers {
    TextView open;
    TextView close;
};

void launchEach(MarkedText& macro, const LaunchMarkers& markers, const std::function<void(const Text&)>& launch) {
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
        const Text argument = macro.slice(argumentStart, argumentEnd - argumentStart).text();
        macro.erase(open, end - open);
        launch(argument);
    }
}

}  // namespace

void openDocuments(MarkedText& macro, const MacroEnvironment& environment) {
    // A document that does not open is not reported.
    launchEach(macro, {u"$RELATE<", u">$RELATE"},
               [&](const Text& document) { environment.platform.processes().openDocument(document); });
}

void startCommands(MarkedText& macro, const MacroEnvironment& environment) {
    // A command that does not start is not reported.
    launchEach(macro, {u"$SHELL<", u">$SHELL"}, [&](const Text& command) {
        environment.platform.processes().startProcess(command, MACRO_INPUT_IDLE_TIMEOUT_MS);
    });
}

}  // namespace v3
