#pragma once
// Clipboard capture and stock mode: every text copied while the program is idle goes
// into the history folders and, in stock mode, onto the stock of one-time items, which
// the target program's own paste key hands back one by one.
#include <cstdint>

#include "base/Text.h"
#include "core/config/Init.h"
#include "core/data/ChangeCount.h"
#include "core/data/DataEntry.h"
#include "core/features/AppState.h"
#include "core/features/CaptureQueue.h"
#include "core/features/AppClipboard.h"
#include "core/features/Views.h"
#include "platform/Platform.h"

namespace v3 {

class DataSession;
class TargetKeys;

// As a Pausable: the window-check timer of stock mode.
class ClipboardCapture : public Pausable {
public:
    ClipboardCapture(Platform& platform, const CInit& init, AppStatus& status, const AppViews& views, DataSession& data,
                     TargetKeys& targetKeys, CClipBoard& clipBoard);
    ~ClipboardCapture() override;
    ClipboardCapture(const ClipboardCapture&) = delete;
    ClipboardCapture& operator=(const ClipboardCapture&) = delete;

    bool stockMode() const { return stockMode_; }
    // The text stocked last, for the rule against stocking a repeat.
    const Text& lastStockedText() const { return lastStockedText_; }

    // A clipboard change: recorded unless a stealthed program or private content made it;
    // the icon's tip shows the text when the settings say so.
    void onClipboardUpdate();
    // True when the window belongs to a program of the stealthPrograms list.
    bool isStealthed(WindowHandle window);
    // A text read after a clipboard change (the change handler has left out stealthed
    // programs and private content): in stock mode onto the stock, then into the
    // history folders; only while idle and within the foreground window's copy limit.
    void Record(const Text& text);
    // A change notice's copy, made in the window `copiedIn`: checked as Record checks it,
    // then queued for recording.
    void takeCopy(std::uint32_t sequence, const Text& text, WindowHandle copiedIn);
    // While idle: records queued copies, oldest first, a few milliseconds' worth (the
    // timer TIMER_RECORD_COPIES comes back for the rest) or, with `everything`, all.
    void recordQueuedCopies(bool everything = false);
    // The text as a one-time item at the top of the tree, unless it repeats the last
    // one and repeats are not wanted.
    void collectIntoStock(const DataEntry& entry);

    // Reads every change of a burst (a thread of its own) only while something records
    // copies: stock mode or a history folder; the tip and the log do with the notices.
    // A change of the tree starts it at once; this check, where the program comes back to
    // rest, also stops it.
    void followCopyNeeds();

    void toggleStockMode();
    // Hotkey id HOTKEY_PASTE: the next stocked text onto the clipboard, then the target's
    // own paste key let through.
    void fifoClipboard();
    // Timer TIMER_WINDOW_CHECK while idle in stock mode: the paste key follows the
    // configuration of the foreground window.
    void onWindowCheckTimer();
    // Timer TIMER_WINDOW_CHECK on the main frame, with the windowCheckInterval period;
    // no timer when that is 0 or less.
    void startWindowCheckTimer();
    void stopWindowCheckTimer();
    // Hotkey id HOTKEY_PASTE with the paste key of the configuration in force.
    bool registerPasteHotkey();

    void pause() override { stopWindowCheckTimer(); }
    void resume() override {
        if (stockMode_) startWindowCheckTimer();
    }

private:
    bool acceptsCopy(const Text& text);
    bool recordsCopies();
    // What Record does once the copy is accepted: the stock and the history folders. The
    // caller holds a BusyScope, so the idle-only hotkeys wait and the window-check timer
    // pauses while the tree changes.
    void recordCopy(const Text& text);

    Platform& platform_;
    const CInit& init_;
    AppStatus& status_;
    const AppViews& views_;
    DataSession& data_;
    TargetKeys& targetKeys_;
    CClipBoard& clipBoard_;
    // The copies taken by the change notices and not recorded yet, oldest first.
    CaptureQueue captureQueue_;
    bool stockMode_ = false;
    // Whether the tree held a history folder when it was last looked at, after which change.
    bool historyFolder_ = false;
    ChangeCount::Stamp historyLookedAt_ = ChangeCount::kNothingSeen;
    Text lastStockedText_;
};

}  // namespace v3
