#pragma once
// The paste engine: from a chosen entry to text in the target window. It expands the
// macro, copies the selection and pastes with the keys configured for the target, piece
// by piece with the key-press blocks, and applies the folder options afterwards.
#include "base/Text.h"
#include "core/config/Init.h"
#include "core/config/KeyEvent.h"
#include "core/data/DataEntry.h"
#include "core/features/AppClipboard.h"
#include "core/keys/KeyNames.h"
#include "core/features/TargetFocus.h"
#include "core/features/TargetKeys.h"
#include "core/features/Views.h"
#include "core/macro/MacroExpander.h"
#include "core/macro/MarkedText.h"
#include "platform/Platform.h"

namespace v3 {

class DataSession;

class PasteEngine : public TargetKeys {
public:
    PasteEngine(Platform& platform, const CInit& init, TargetFocus& target, DataSession& data, CClipBoard& clipBoard,
                const AppViews& views);
    PasteEngine(const PasteEngine&) = delete;
    PasteEngine& operator=(const PasteEngine&) = delete;

    // ---- The keys of the target
    const KeyEventEntry& currentKeyEvent() const override { return currentKeyEvent_; }
    void useDefaultKeyEvent() { currentKeyEvent_ = init_.keyEventDefault; }
    // Chooses the key configuration for a window; false (and `keyEvent` unchanged) for a
    // null window, the window chosen for last time, or a window without caption.
    bool setAppendKeyInit(WindowHandle window, KeyEventEntry& keyEvent);
    // The window whose configuration was chosen last (0 before any).
    WindowHandle keyEventWindow() const { return lastKeyEventWindow_; }
    // The next setAppendKeyInit chooses again, whichever window it is given.
    void forgetKeyEventWindow() { lastKeyEventWindow_ = 0; }
    // setAppendKeyInit into the configuration in force.
    bool followWindow(WindowHandle window) override { return setAppendKeyInit(window, currentKeyEvent_); }

    // ---- The popup's choice
    // What the closed popup chose (marked items first, else `chosen`), after the focus
    // went back to the target; with `paste` false the texts only reach the clipboard.
    // True when the chosen item was deleted afterwards (a one-time item).
    bool pasteChoice(DataEntry* chosen, bool paste);

    // ---- Steps, also used by the folder hotkeys
    // Delivers one chosen entry; with `paste` false the expanded text only goes to the
    // clipboard. `last` is true for the last (or only) entry of one choice.
    void playData(DataEntry* entry, const ClipboardText& oldClipboard, const ClipboardText& selection, bool paste,
                  bool last);
    // Pastes the text once with every by-window configuration that matches the target's
    // caption, or once with `keyEvent` when none matches.
    void pasteToTarget(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target);
    // One paste action: clipboard, then the paste keys or the paste message. The target has
    // handled a message when this returns; after the keys, the next change of the clipboard
    // waits until the target has read the text (CClipBoard::offerClipboardText). When the
    // text did not reach the clipboard nothing is sent; then, or when the target did not
    // answer the message in time, the choice is not counted as pasted.
    void pasteData(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target);
    // Copies the target's selection through the clipboard; empty when the copy gave nothing.
    Text GetSelectedText() { return copySelection().text; }
    // The same, with whether the program copied from marked it private.
    ClipboardText copySelection();
    // The clipboard before a paste changes it, and putting it back afterwards when
    // clipboard.putBackAfterPasting asks for it: a private text goes back with its marks.
    ClipboardText takeOldClipboard() { return clipBoard_.takeText(); }
    void putBackOldClipboard(const ClipboardText& oldClipboard);
    // True when pasting `entry` takes in a private text ("$CLIP" of a private clipboard,
    // "$SEL" of a private selection): its clipboard writes then carry the marks too, so
    // that the secret inside is not handed to clipboard histories on its way.
    static bool takesInPrivateText(const DataEntry& entry, const ClipboardText& oldClipboard,
                                   const ClipboardText& selection);
    // A key chord "KEY,KEY;repeat;delay" pressed, released and waited for.
    void sendKeySequence(const Text& keys);
    // The key-name rule with the keyboard layout loaded at start; characterMode is false
    // for hotkey texts and true for key-press macros.
    int keyNameToCode(TextView keyText, bool characterMode);
    // After a paste of `item`: the "move" option (the caret follows the moved item when
    // `moveCaret`) and the one-time rule. The item's handle afterwards, null when it was
    // deleted or could not be moved.
    TreeItem applyOptionsAfterPaste(TreeItem item, bool moveCaret);

    // ---- Macro expansion and key-press macros (MacroCommands.cpp)
    // The macro mode for pasting `item`: the "macro" option of the item or its nearest
    // folder that sets it, else the data file's format (data.format).
    Text findMacroMode(TreeItem item) const;
    // The text to paste for `entry`; shows the plug-in warnings itself.
    Text expandMacro(const DataEntry& entry, const Text& selection, const Text& clipboard, const Text& mode);
    // The pair to use when pasting: the expansion keeps which characters came from the
    // selection, the clipboard or a plug-in, so that key-press tags in them are pasted as
    // text and never pressed. expandMacro(...) is expandMacroMarked(...).text().
    MarkedText expandMacroMarked(const DataEntry& entry, const Text& selection, const Text& clipboard,
                                 const Text& mode);
    // Pastes `text` into `target` piece by piece with pasteToTarget and sends its key-press
    // blocks with sendKeySequence, with the "beforkey"/"afterkey" chords of `item` (may be null).
    void processKeyMacros(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target, TreeItem item);
    void processKeyMacros(const MarkedText& text, const KeyEventEntry& keyEvent, WindowHandle target, TreeItem item);
    // A folder hotkey's paste of `text` with the configuration in force (marked private
    // with `isPrivate`): false, and the user told, when a piece was not pasted (see
    // pasteData).
    bool pasteDirectly(const MarkedText& text, WindowHandle target, TreeItem item, bool isPrivate);

private:
    // The question of an item from another file before it starts `what`.
    LaunchConsent askLaunchConsent(LaunchKind kind, const Text& what);
    // The popup's choice, marked items first; and one item delivered with `item` as the
    // working item.
    void deliverChoice(DataEntry* chosen, const ClipboardText& oldClipboard, bool paste, bool mayCopy);
    void playItem(TreeItem item, DataEntry* entry, const ClipboardText& oldClipboard, const ClipboardText& selection,
                  bool paste, bool last);

    Platform& platform_;
    const CInit& init_;
    TargetFocus& target_;
    DataSession& data_;
    CClipBoard& clipBoard_;
    const AppViews& views_;
    KeyNames keyNames_;
    KeyEventEntry currentKeyEvent_;
    WindowHandle lastKeyEventWindow_ = 0;
    bool chosenDeleted_ = false;
    // While a text that takes in a private one is pasted: pasteData writes it marked.
    bool pastesPrivateText_ = false;
    // Set by pasteData to the message for the user when a piece was not pasted: the text
    // did not reach the clipboard (nothing was sent), or the target did not answer in time.
    int pasteFailure_ = 0;
};

}  // namespace v3
