// Copying from and pasting into the target window with the keys configured for it.
#include "core/features/PasteEngine.h"

#include "base/Log.h"
#include "base/LogText.h"
#include "base/ResourceIds.h"
#include "core/features/Messages.h"
#include "core/keys/PasteKeys.h"

namespace v3 {

namespace {

ChordStyle chordStyle(std::int32_t method) {
    return method == KEYEVENT_METHOD_KEYS ? ChordStyle::ScanCodes : ChordStyle::Plain;
}

// Calls `act` with every by-window configuration matching the window, in list order,
// or once with `fallback` when none matches.
template <typename Act>
void forEachKeyEventFor(const CInit& init, const WindowName& window, const KeyEventEntry& fallback, Act act) {
    for (int n = 0;; ++n) {
        KeyEventEntry entry = init.findKeyEvent(window.caption, n, window.className);
        if (entry.method == KEYEVENT_METHOD_NO_MATCH) {
            if (n == 0) act(fallback);
            return;
        }
        act(entry);
    }
}

void sendKeyMessages(Windows& windows, WindowHandle window, unsigned message, const std::vector<int>& keys) {
    for (int key : keys) windows.sendMessage(window, message, static_cast<std::uintptr_t>(key), 1);
}

}  // namespace

void PasteEngine::pasteToTarget(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target) {
    const FocusInfo& focus = target_.focusInfo();
    const WindowName window = windowName(platform_.windows(), focus.active);
    forEachKeyEventFor(init_, window, keyEvent, [&](const KeyEventEntry& entry) {
        if (entry.method >= 0) pasteData(text, entry, target);
    });
}

void PasteEngine::pasteData(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target) {
    const FocusInfo& focus = target_.focusInfo();
    // A paste by keys offers the text: the program then learns when the target has read
    // it, and its next change of the clipboard waits for that (a busy target may handle
    // the paste key only after the paste delay).
    const bool byKeys = keyEvent.method == KEYEVENT_METHOD_KEYS || keyEvent.method == KEYEVENT_METHOD_KEYS_ALT;
    const bool placed = byKeys ? clipBoard_.offerClipboardText(text, pastesPrivateText_)
                               : clipBoard_.setClipboardText(text, pastesPrivateText_);
    // The paste key pastes whatever the clipboard holds: when our text did not get there
    // (another program held the clipboard) or is gone again, it would paste something
    // else. Nothing is sent then, and the choice is not counted as pasted.
    if (!placed || !clipBoard_.holdsLatestWrite()) {
        V3_LOG(u"pasteData: the clipboard did not take the text");
        pasteFailure_ = IDS_PASTE_NOT_MADE;
        return;
    }
    switch (keyEvent.method) {
    case KEYEVENT_METHOD_KEYS:
    case KEYEVENT_METHOD_KEYS_ALT:
        sendKeyChord(platform_.input(), init_.keyboardLayout, keyEvent.pasteKeyModifier,
                     static_cast<int>(keyEvent.pasteKeyCode), chordStyle(keyEvent.method));
        sleepDelay(platform_.clock(), keyEvent.pasteDelay);
        break;
    case KEYEVENT_METHOD_MESSAGE:
        // The target reads the clipboard when it handles the message. Sent, not posted: once
        // the send returns it has read our text, before the next piece or the put-back
        // changes the clipboard again. A target that does not answer in time may paste
        // whatever the clipboard holds by then: that paste counts as not made.
        if (!platform_.windows().sendMessageWithin(target, keyEvent.pasteMessageId, keyEvent.pasteMessageParam1,
                                                   keyEvent.pasteMessageParam2, PASTE_MESSAGE_TIMEOUT_MS)) {
            V3_LOG(u"pasteData: the target did not answer the paste message");
            pasteFailure_ = IDS_PASTE_NOT_ANSWERED;
        }
        break;
    default:
        break;
    }
    V3_LOG(u"pasteData %d %s %x %x active:%016X focus:%016X", keyEvent.method, logText(text), keyEvent.pasteKeyModifier,
           keyEvent.pasteKeyCode, logHandle(focus.active), logHandle(focus.focus));
}

ClipboardText PasteEngine::copySelection() {
    const FocusInfo& focus = target_.focusInfo();
    // A copy that yields nothing must read back as nothing, not as the old clipboard.
    clipBoard_.setClipboardText(Text());
    Windows& windows = platform_.windows();
    Clock& clock = platform_.clock();
    const WindowName window = windowName(windows, focus.active);
    forEachKeyEventFor(init_, window, currentKeyEvent_, [&](const KeyEventEntry& entry) {
        if (entry.copyKeyCode == 0 || entry.method < 0) return;
        const int key = static_cast<int>(entry.copyKeyCode);
        const std::vector<int> modifiers = modifierKeys(entry.copyKeyModifier);
        switch (entry.method) {
        case KEYEVENT_METHOD_KEYS:
            sendKeyChord(platform_.input(), init_.keyboardLayout, entry.copyKeyModifier, key, ChordStyle::ScanCodes);
            sleepDelay(clock, entry.copyDelay);
            // Some programs act on the copy key only when they see it released.
            sendKeyMessages(windows, focus.active, msg::kKeyUp, {key});
            sendKeyMessages(windows, focus.active, msg::kKeyUp, modifiers);
            break;
        case KEYEVENT_METHOD_KEYS_ALT: {
            sendKeyChord(platform_.input(), init_.keyboardLayout, entry.copyKeyModifier, key, ChordStyle::Plain);
            sleepDelay(clock, entry.copyDelay);
            std::vector<int> pressed = modifiers;
            pressed.push_back(key);
            sendKeyMessages(windows, focus.active, msg::kKeyDown, pressed);
            sleepDelay(clock, entry.copyDelay / 4);
            sendKeyMessages(windows, focus.active, msg::kKeyDown, pressed);
            sendKeyMessages(windows, focus.active, msg::kKeyUp, {key});
            sendKeyMessages(windows, focus.active, msg::kKeyUp, modifiers);
            sleepDelay(clock, entry.copyDelay);
            break;
        }
        case KEYEVENT_METHOD_MESSAGE:
            // Sent, so that the copy is on the clipboard when it is read below.
            windows.sendMessageWithin(focus.focus, entry.copyMessageId, entry.copyMessageParam1,
                                      entry.copyMessageParam2, PASTE_MESSAGE_TIMEOUT_MS);
            break;
        default:
            break;
        }
    });

    ClipboardText selection = clipBoard_.takeText();
    V3_LOG(u"GetSelectedText %s", logText(selection));
    return selection;
}

bool PasteEngine::setAppendKeyInit(WindowHandle window, KeyEventEntry& keyEvent) {
    if (window == 0 || window == lastKeyEventWindow_) return false;
    const WindowName name = windowName(platform_.windows(), window);
    const Text& caption = name.caption;
    if (caption.empty()) return false;
    keyEvent = init_.findKeyEvent(caption, 0, name.className);
    if (keyEvent.method == KEYEVENT_METHOD_NO_MATCH) keyEvent = init_.keyEventDefault;
    lastKeyEventWindow_ = window;
    V3_LOG(u"setAppendKeyInit %s %d %d %d %d %d", caption, keyEvent.method, keyEvent.copyKeyCode,
           keyEvent.copyKeyModifier, keyEvent.pasteKeyCode, keyEvent.pasteKeyModifier);
    return true;
}

}  // namespace v3
