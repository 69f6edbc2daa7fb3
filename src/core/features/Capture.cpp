// Clipboard capture: every text copied while the program is idle goes into the history
// folders and, in stock mode, onto the stock of one-time items at the top of the tree.
#include "base/Log.h"
#include "core/features/SoundFile.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

// The copy limit for the window the text was copied in: the first by-window entry that
// matches its caption, else the general one.
std::int32_t copyLimitForWindow(CVrilo3App& app, WindowHandle window) {
    if (app.init.keyEventByWindow.empty()) return app.init.copyLimitDefault;  // no caption to ask for
    const Text caption = app.platform().windows().windowText(window);
    if (!caption.empty()) {
        const WindowKeyEventEntry entry = app.init.findWindowKeyEventEntry(caption);
        if (entry.captionMatchCondition != CAPTION_NO_MATCH) return entry.copyLimit;
    }
    return app.init.copyLimitDefault;
}

// Busy while the tree changes, so the idle-only hotkeys wait; the window-check timer
// pauses meanwhile. Leaving the scope, however it is left, makes the program idle again.
class RecordingScope {
public:
    explicit RecordingScope(CVrilo3App& app) : app_(app) {
        app_.state = STATE_BUSY;
        app_.stopWindowCheckTimer();
    }
    ~RecordingScope() {
        if (app_.stockMode) app_.startWindowCheckTimer();
        app_.state = STATE_IDLE;
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    CVrilo3App& app_;
};

// A copy taken while busy would have been left out when it came: it is left out when taken.
bool acceptsCopy(CVrilo3App& app, const Text& text) {
    return !text.empty() && copyLimitAccepts(copyLimitForWindow(app, app.platform().windows().foregroundWindow()), text.size()) && app.state == STATE_IDLE &&
           app.tree;
}

// Recording comes some milliseconds after the copy: a burst of copies is taken
// notice by notice and recorded while nothing else waits.
constexpr std::uint32_t RECORD_TIMER_MS = 10;
constexpr std::uint32_t RECORD_BUDGET_MS = 8;

}  // namespace

void CVrilo3App::Record(const Text& text) {
    V3_LOG(u"Record \"%s\"", text);
    if (!acceptsCopy(*this, text)) return;
    recordCopy(text);
}

void CVrilo3App::takeCopy(std::uint32_t sequence, const Text& text, WindowHandle copiedIn) {
    V3_LOG(u"Record \"%s\"", text);
    // Taken while the popup or the settings are open too (a paste's own changes never come
    // here): recorded once the program is idle again, so that no copy is lost.
    const bool takes = state == STATE_IDLE || state == STATE_POPUP || state == STATE_SETTINGS;
    if (text.empty() || !takes || !tree || !copyLimitAccepts(copyLimitForWindow(*this, copiedIn), text.size())) return;
    captureQueue.push(sequence, text);
    platform_.timers().setTimer(ownerWindow, TIMER_RECORD_COPIES, RECORD_TIMER_MS);
}

void CVrilo3App::recordQueuedCopies(bool everything) {
    if (captureQueue.empty()) {
        platform_.timers().killTimer(ownerWindow, TIMER_RECORD_COPIES);
        return;
    }
    // While busy the timer comes back; at the end of the program nothing waits any more.
    if ((!everything && state != STATE_IDLE) || !tree) return;
    Clock& clock = platform_.clock();
    Clipboard& clipboard = platform_.clipboard();
    const std::uint32_t start = clock.tickMs();
    // A new copy waiting to be read goes first: the clipboard may hold it only a moment.
    const auto newCopyWaits = [&] {
        const std::uint32_t now = clipboard.sequenceNumber();
        return now != captureQueue.lastSequence() && !clipBoard.isOwnChange(now);
    };
    const CVrilo3Tree::IdBatch ids(*tree);
    while (!captureQueue.empty() && (everything || (clock.tickMs() - start < RECORD_BUDGET_MS && !newCopyWaits())))
        recordCopy(captureQueue.take(1).front().text);
    if (captureQueue.empty()) platform_.timers().killTimer(ownerWindow, TIMER_RECORD_COPIES);
}

void CVrilo3App::recordCopy(const Text& text) {
    DataEntry entry;
    entry.kind = KIND_ONETIME;
    entry.icon = ICON_REGULAR;
    entry.data = text;
    RecordingScope recording(*this);
    if (stockMode) collectIntoStock(entry);
    tree->addDataToRecordFolder(entry);
}

void CVrilo3App::collectIntoStock(const DataEntry& entry) {
    if (init.stockmodeDontSaveSameDataAsLast && entry.data == lastStockedText) return;
    playSoundSetting(platform_, init.appPath, init.stockmodeSoundCopy);
    tree->AddData(nullptr, entry, false);
    lastStockedText = entry.data;
}

}  // namespace v3
