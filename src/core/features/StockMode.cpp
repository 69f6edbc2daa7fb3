// Stock mode: copied texts pile up as one-time items, and the target program's own
// paste key, taken over as a hotkey, hands them back one by one.
#include <vector>

#include "base/Log.h"
#include "base/LogText.h"
#include "core/keys/PasteKeys.h"
#include "core/features/SoundFile.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/ClipboardCapture.h"
#include "core/features/DataSession.h"
#include "core/features/Messages.h"
#include "core/features/TargetKeys.h"
#include "core/data/OneTimeItems.h"

namespace v3 {

namespace {

// The user normally still holds the modifiers: a fresh press of the key, with our hotkey
// out of the way, reaches the target as its paste key, and the user's own release
// follows it there. A quick user may have let go by the time the hotkey is handled; the
// modifiers no longer held are then pressed for the moment, and a key no longer held is
// released again, so the target still gets its paste key and no key is left down.
void letPasteKeyThrough(Input& input, const KeyEventEntry& keyEvent) {
    const int key = static_cast<int>(keyEvent.pasteKeyCode);
    std::vector<int> letGo;
    for (int modifier : modifierKeys(keyEvent.pasteKeyModifier))
        if (!input.isKeyDown(modifier)) letGo.push_back(modifier);
    const bool keyHeld = input.isKeyDown(key);
    for (int modifier : letGo) input.sendKeyEvent(modifier, 0, 0);
    input.sendKeyEvent(key, 0, KEY_FLAG_UP);
    input.sendKeyEvent(key, 0, 0);
    if (!keyHeld) input.sendKeyEvent(key, 0, KEY_FLAG_UP);
    for (int modifier : letGo) input.sendKeyEvent(modifier, 0, KEY_FLAG_UP);
}

}  // namespace

void ClipboardCapture::startWindowCheckTimer() {
    if (init_.windowCheckInterval > 0)
        platform_.timers().setTimer(views_.frame(), TIMER_WINDOW_CHECK,
                                    static_cast<std::uint32_t>(init_.windowCheckInterval));
}

void ClipboardCapture::stopWindowCheckTimer() { platform_.timers().killTimer(views_.frame(), TIMER_WINDOW_CHECK); }

bool ClipboardCapture::registerPasteHotkey() {
    return platform_.hotkeys().registerHotkey(HOTKEY_PASTE, targetKeys_.currentKeyEvent().pasteKeyModifier,
                                              targetKeys_.currentKeyEvent().pasteKeyCode);
}

void ClipboardCapture::toggleStockMode() {
    V3_LOG(u"toggleStockMode %d", stockMode_ ? 0 : 1);
    stockMode_ = !stockMode_;
    if (MainFrameView* frame = views_.mainFrame()) frame->setStockModeIcon(stockMode_);
    if (stockMode_) {
        targetKeys_.followWindow(platform_.windows().foregroundWindow());
        registerPasteHotkey();
        startWindowCheckTimer();
        followCopyNeeds();
        return;
    }
    stopWindowCheckTimer();
    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    CVrilo3Tree* tree = data_.tree();
    if (init_.stockmodeCleanupAtTurnOff && tree) tree->processOneTimeItems(tree->control().rootItem(), ONETIME_DELETE);
    followCopyNeeds();
}

void ClipboardCapture::fifoClipboard() {
    if (!stockMode_) return;
    CVrilo3Tree* tree = data_.tree();
    // The one-time items' own numbers: 1 the oldest, 2 the newest.
    const int behavior = choiceNumber(init_.stockmodeBehavior);
    if (init_.stockmodeBehavior != StockOrder::None && tree) {
        if (const TreeItem item = tree->getOneTimeItem(behavior)) {
            const DataEntry* entry = tree->entryOf(item);
            const Text text = entry ? entry->data : Text();
            tree->DeleteData(item);
            if (!text.empty()) {
                V3_LOG(u"fifoClipboard text:%s", logText(text));
                // The paste key let through pastes it: offered, so that a quick next press
                // waits until the target has read this one.
                if (clipBoard_.offerClipboardText(text))
                    playSoundSetting(platform_, init_.appPath, init_.stockmodeSoundPaste);
            }
        }
    }

    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    letPasteKeyThrough(platform_.input(), targetKeys_.currentKeyEvent());
    registerPasteHotkey();

    if (init_.stockmodeAutoTurnOff && tree && !tree->getOneTimeItem(behavior)) toggleStockMode();
}

void ClipboardCapture::onWindowCheckTimer() {
    if (!status_.idle() || !stockMode_) return;
    if (!targetKeys_.followWindow(platform_.windows().foregroundWindow())) return;
    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    registerPasteHotkey();
}

}  // namespace v3
