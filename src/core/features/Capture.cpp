// Clipboard capture: every text copied while the program is idle goes into the history
// folders and, in stock mode, onto the stock of one-time items at the top of the tree.
#include "base/Log.h"
#include "core/features/SoundFile.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

// The copy limit for the window the text was copied in: the first by-window entry that
// matches its caption, else the general one.
std::int32_t copyLimitForForeground(CVrilo3App& app) {
    Windows& windows = app.platform().windows();
    const Text caption = windows.windowText(windows.foregroundWindow());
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

}  // namespace

void CVrilo3App::Record(const Text& text) {
    V3_LOG(u"Record \"%s\"", text);
    if (text.empty()) return;
    if (!copyLimitAccepts(copyLimitForForeground(*this), text.size())) return;
    if (state != STATE_IDLE || !tree) return;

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
