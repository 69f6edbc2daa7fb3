// The application's side of macro expansion and key-press macros: the macro mode of an
// item, the expansion with the paste target, and the pieces and chords sent to it.
#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/data/LaunchConsent.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/DataSession.h"
#include "core/features/PasteEngine.h"
#include "core/macro/KeyMacros.h"
#include "core/macro/MacroExpander.h"
#include "core/macro/NearestOption.h"

namespace v3 {

namespace {

class PasteToTargetOutput : public KeyMacroOutput {
public:
    PasteToTargetOutput(PasteEngine& app, const KeyEventEntry& keyEvent, WindowHandle target)
        : app_(app), keyEvent_(keyEvent), target_(target) {}
    void pasteText(const Text& piece) override { app_.pasteToTarget(piece, keyEvent_, target_); }
    void sendChord(const Text& chord) override { app_.sendKeySequence(chord); }

private:
    PasteEngine& app_;
    const KeyEventEntry& keyEvent_;
    WindowHandle target_;
};

}  // namespace

Text PasteEngine::findMacroMode(TreeItem item) const {
    if (const CVrilo3Tree* tree = data_.tree())
        if (std::optional<Text> mode = nearestTextOption(*tree, item, u"macro")) return *mode;
    return init_.dataFormat;
}

MarkedText PasteEngine::expandMacroMarked(const DataEntry& entry, const Text& selection, const Text& clipboard,
                                          const Text& mode) {
    const auto giveFocusBack = [this] {
        target_.setFocusInfo();
        target_.waitForTargetFocus();
    };
    CVrilo3Tree* tree = data_.tree();
    const FocusInfo& focusInfo = target_.focusInfo();
    // The warnings have no owner: our windows are hidden while pasting, and a hidden owner
    // would take the activation when the box closes, leaving the target without the focus.
    MacroEnvironment environment{platform_,        init_.appPath,   tree ? &tree->plugins() : nullptr,
                                 focusInfo.active, focusInfo.focus, 0,
                                 giveFocusBack};
    environment.pluginsBlocked = init_.pluginsBlocked;
    // Cancelled once, nothing more of the item starts in this paste; agreed to for good,
    // nothing more is asked.
    LaunchConsent lastAnswer = LaunchConsent::Run;
    if (asksBeforeLaunch(entry))
        environment.mayLaunch = [&, id = entry.id](LaunchKind kind, const Text& what) {
            if (lastAnswer == LaunchConsent::Run) {
                lastAnswer = askLaunchConsent(kind, what);
                giveFocusBack();
                if (DataEntry* record = tree ? tree->findRecord(id) : nullptr;
                    record && lastAnswer == LaunchConsent::RunAlways) {
                    allowLaunches(*record);
                    tree->noteChange();  // the answer is kept in the data file
                }
            }
            return lastAnswer != LaunchConsent::Cancel;
        };
    return v3::expandMacroMarked(environment, entry, selection, clipboard, mode);
}

LaunchConsent PasteEngine::askLaunchConsent(LaunchKind kind, const Text& what) {
    LaunchConsentView* view = views_.launchConsent();
    if (!view) return LaunchConsent::Cancel;
    const int textId = kind == LaunchKind::Program    ? IDS_CONSENT_SHELL
                       : kind == LaunchKind::Document ? IDS_CONSENT_RELATE
                                                      : IDS_CONSENT_PLUGIN;
    return view->ask(formatText(platform_.system().loadString(textId), what), target_.focusInfo().active);
}

Text PasteEngine::expandMacro(const DataEntry& entry, const Text& selection, const Text& clipboard, const Text& mode) {
    return expandMacroMarked(entry, selection, clipboard, mode).text();
}

void PasteEngine::processKeyMacros(const MarkedText& text, const KeyEventEntry& keyEvent, WindowHandle target,
                                   TreeItem item) {
    // A nearer item that sets the option to nothing sends nothing.
    const CVrilo3Tree* tree = data_.tree();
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

void PasteEngine::processKeyMacros(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target,
                                   TreeItem item) {
    processKeyMacros(MarkedText(text), keyEvent, target, item);
}

}  // namespace v3
