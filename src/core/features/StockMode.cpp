// Stock mode: copied texts pile up as one-time items, and the target program's own
// paste key, taken over as a hotkey, hands them back one by one.
#include <vector>

#include "base/Log.h"
#include "core/features/PasteKeys.h"
#include "core/features/SoundFile.h"
#include "core/features/Vrilo3App.h"
#include "core/data/OneTimeItems.h"

namespace v3 {

namespace {

WindowHandle frameWindow(const CVrilo3App& app) { return app.mainFrame ? app.mainFrame->handle() : app.ownerWindow; }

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

void CVrilo3App::startWindowCheckTimer() {
    if (init.windowCheckInterval > 0)
        platform_.timers().setTimer(frameWindow(*this), TIMER_WINDOW_CHECK,
                                    static_cast<std::uint32_t>(init.windowCheckInterval));
}

void CVrilo3App::stopWindowCheckTimer() { platform_.timers().killTimer(frameWindow(*this), TIMER_WINDOW_CHECK); }

bool CVrilo3App::registerPasteHotkey() {
    return platform_.hotkeys().registerHotkey(HOTKEY_PASTE, currentKeyEvent.pasteKeyModifier,
                                              currentKeyEvent.pasteKeyCode);
}

void CVrilo3App::toggleStockMode() {
    V3_LOG(u"toggleStockMode %d", stockMode ? 0 : 1);
    stockMode = !stockMode;
    if (mainFrame) mainFrame->setStockModeIcon(stockMode);
    if (stockMode) {
        setAppendKeyInit(platform_.windows().foregroundWindow(), currentKeyEvent);
        registerPasteHotkey();
        startWindowCheckTimer();
        return;
    }
    stopWindowCheckTimer();
    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    if (init.stockmodeCleanupAtTurnOff && tree) tree->processOneTimeItems(tree->control().rootItem(), ONETIME_DELETE);
}

void CVrilo3App::fifoClipboard() {
    if (!stockMode) return;
    const int behavior = init.stockmodeBehavior;
    if (behavior != 0 && tree) {
        if (const TreeItem item = tree->getOneTimeItem(behavior)) {
            const DataEntry* entry = tree->entryOf(item);
            const Text text = entry ? entry->data : Text();
            tree->DeleteData(item);
            if (!text.empty()) {
                V3_LOG(u"fifoClipboard text:%s", text);
                if (clipBoard.setClipboardText(text))
                    playSoundSetting(platform_, init.appPath, init.stockmodeSoundPaste);
            }
        }
    }

    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    letPasteKeyThrough(platform_.input(), currentKeyEvent);
    registerPasteHotkey();

    if (init.stockmodeAutoTurnOff && tree && !tree->getOneTimeItem(behavior)) toggleStockMode();
}

void CVrilo3App::onWindowCheckTimer() {
    if (state != STATE_IDLE || !stockMode) return;
    if (!setAppendKeyInit(platform_.windows().foregroundWindow(), currentKeyEvent)) return;
    platform_.hotkeys().unregisterHotkey(HOTKEY_PASTE);
    registerPasteHotkey();
}

}  // namespace v3
