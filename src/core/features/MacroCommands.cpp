// The application's side of macro expansion and key-press macros: the macro mode of an
// item, the expansion with the paste target, and the pieces and chords sent to it.
#include "core/features/Vrilo3App.h"
#include "core/macro/KeyMacros.h"
#include "core/macro/MacroExpander.h"
#include "core/macro/NearestOption.h"

namespace v3 {

namespace {

class PasteToTargetOutput : public KeyMacroOutput {
public:
    PasteToTargetOutput(CVrilo3App& app, const KeyEventEntry& keyEvent, WindowHandle target)
        : app_(app), keyEvent_(keyEvent), target_(target) {}
    void pasteText(const Text& piece) override { app_.pasteToTarget(piece, keyEvent_, target_); }
    void sendChord(const Text& chord) override { app_.sendKeySequence(chord); }

private:
    CVrilo3App& app_;
    const KeyEventEntry& keyEvent_;
    WindowHandle target_;
};

}  // namespace

Text CVrilo3App::findMacroMode(TreeItem item) const {
    if (tree)
        if (std::optional<Text> mode = nearestTextOption(*tree, item, u"macro")) return *mode;
    return init.dataFormat;
}

MarkedText CVrilo3App::expandMacroMarked(const DataEntry& entry, const Text& selection, const Text& clipboard,
                                         const Text& mode) {
    const auto giveFocusBack = [this] {
        setFocusInfo();
        waitForTargetFocus();
    };
    // The warnings have no owner: our windows are hidden while pasting, and a hidden owner
    // would take the activation when the box closes, leaving the target without the focus.
    const MacroEnvironment environment{platform_,       init.appPath,    tree ? &tree->plugins : nullptr,
                                       focusInfo.active, focusInfo.focus, 0,
                                       giveFocusBack};
    return v3::expandMacroMarked(environment, entry, selection, clipboard, mode);
}

Text CVrilo3App::expandMacro(const DataEntry& entry, const Text& selection, const Text& clipboard,
                             const Text& mode) {
    return expandMacroMarked(entry, selection, clipboard, mode).text();
}

void CVrilo3App::processKeyMacros(const MarkedText& text, const KeyEventEntry& keyEvent, WindowHandle target,
                                  TreeItem item) {
    // A nearer item that sets the option to nothing sends nothing.
    const auto sendOptionChord = [&](TextView key) {
        if (!tree) return;
        if (std::optional<Text> chord = nearestTextOption(*tree, item, key); chord && !chord->empty())
            sendKeySequence(*chord);
    };
    sendOptionChord(u"beforkey");
    PasteToTargetOutput output(*this, keyEvent, target);
    playKeyMacros(text, output);
    sendOptionChord(u"afterkey");
}

void CVrilo3App::processKeyMacros(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target,
                                  TreeItem item) {
    processKeyMacros(MarkedText(text), keyEvent, target, item);
}

}  // namespace v3
