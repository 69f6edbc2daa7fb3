// Clipboard capture: every text copied while the program is idle goes into the history
// folders and, in stock mode, onto the stock of one-time items at the top of the tree.
// A change notice only takes the copy; the recording comes after, in order and each once.
#include <algorithm>

#include "base/Log.h"
#include "base/LogText.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/ClipboardCapture.h"
#include "core/features/DataSession.h"
#include "core/features/IconTip.h"
#include "core/features/Messages.h"
#include "core/features/SoundFile.h"

namespace v3 {

namespace {

// The copy limit for the window the text was copied in: the first by-window entry that
// matches its caption, else the general one.
std::int32_t copyLimitForWindow(Platform& platform, const CInit& init, WindowHandle window) {
    if (init.keyEventByWindow.empty()) return init.copyLimitDefault;  // no caption to ask for
    const Text caption = platform.windows().windowText(window);
    if (!caption.empty()) {
        const WindowKeyEventEntry entry =
            init.findWindowKeyEventEntry(caption, platform.windows().windowClassName(window));
        if (entry.captionMatchCondition != CAPTION_NO_MATCH) return entry.copyLimit;
    }
    return init.copyLimitDefault;
}

// Recording comes some milliseconds after the copy: a burst of copies is taken
// notice by notice and recorded while nothing else waits.
constexpr std::uint32_t RECORD_TIMER_MS = 10;
constexpr std::uint32_t RECORD_BUDGET_MS = 8;

}  // namespace

ClipboardCapture::ClipboardCapture(Platform& platform, const CInit& init, AppStatus& status, const AppViews& views,
                                   DataSession& data, TargetKeys& targetKeys, CClipBoard& clipBoard)
    : platform_(platform),
      init_(init),
      status_(status),
      views_(views),
      data_(data),
      targetKeys_(targetKeys),
      clipBoard_(clipBoard) {
    // A change may add a history folder: its first copy is read as surely as every later one.
    data_.watchRecordChanges([this] { clipBoard_.readEveryChange(true); });
}

ClipboardCapture::~ClipboardCapture() { data_.watchRecordChanges(nullptr); }

bool ClipboardCapture::recordsCopies() {
    if (stockMode_) return true;
    const CVrilo3Tree* tree = data_.tree();
    if (!tree) return false;
    const ChangeCount& changes = data_.recordChanges();
    if (changes.changedSince(historyLookedAt_)) {
        const auto& records = tree->records();
        historyFolder_ = std::any_of(records.begin(), records.end(),
                                     [](const DataEntry& entry) { return (entry.kind & KIND_HISTORY) != 0; });
        historyLookedAt_ = changes.stamp();
    }
    return historyFolder_;
}

void ClipboardCapture::followCopyNeeds() {
    clipBoard_.readEveryChange(recordsCopies());
    clipBoard_.startListening();
}

// A copy taken while busy would have been left out when it came: it is left out when taken.
bool ClipboardCapture::acceptsCopy(const Text& text) {
    const WindowHandle foreground = platform_.windows().foregroundWindow();
    return !text.empty() && copyLimitAccepts(copyLimitForWindow(platform_, init_, foreground), text.size()) &&
           status_.idle() && data_.tree();
}

void ClipboardCapture::Record(const Text& text) {
    V3_LOG(u"Record %s", logText(text));
    if (!acceptsCopy(text)) return;
    BusyScope recording(status_, this);
    recordCopy(text);
}

void ClipboardCapture::takeCopy(std::uint32_t sequence, const Text& text, WindowHandle copiedIn) {
    V3_LOG(u"Record %s", logText(text));
    // Taken while the popup or the settings are open too (a paste's own changes never come
    // here): recorded once the program is idle again, so that no copy is lost.
    const AppState state = status_.state();
    const bool takes = state == AppState::Idle || state == AppState::Popup || state == AppState::Settings;
    if (text.empty() || !takes || !data_.tree() ||
        !copyLimitAccepts(copyLimitForWindow(platform_, init_, copiedIn), text.size()))
        return;
    captureQueue_.push(sequence, text);
    platform_.timers().setTimer(views_.frame(), TIMER_RECORD_COPIES, RECORD_TIMER_MS);
}

void ClipboardCapture::recordQueuedCopies(bool everything) {
    if (captureQueue_.empty()) {
        platform_.timers().killTimer(views_.frame(), TIMER_RECORD_COPIES);
        return;
    }
    // While busy the timer comes back; at the end of the program nothing waits any more.
    CVrilo3Tree* tree = data_.tree();
    if ((!everything && !status_.idle()) || !tree) return;
    Clock& clock = platform_.clock();
    Clipboard& clipboard = platform_.clipboard();
    const std::uint32_t start = clock.tickMs();
    // A new copy waiting to be read goes first: the clipboard may hold it only a moment.
    const auto newCopyWaits = [&] {
        const std::uint32_t now = clipboard.sequenceNumber();
        return now != captureQueue_.lastSequence() && !clipBoard_.isOwnChange(now);
    };
    const auto mayGoOn = [&] {
        return !captureQueue_.empty() && (everything || (clock.tickMs() - start < RECORD_BUDGET_MS && !newCopyWaits()));
    };
    if (mayGoOn()) {
        const CVrilo3Tree::IdBatch ids(*tree);
        // One busy span for the batch: the window-check timer pauses once, not once a copy.
        BusyScope recording(status_, this);
        do recordCopy(captureQueue_.take(1).front().text);
        while (mayGoOn());
    }
    if (captureQueue_.empty()) platform_.timers().killTimer(views_.frame(), TIMER_RECORD_COPIES);
}

void ClipboardCapture::recordCopy(const Text& text) {
    DataEntry entry;
    entry.kind = KIND_ONETIME;
    entry.icon = ICON_REGULAR;
    entry.data = text;
    if (stockMode_) collectIntoStock(entry);
    data_.tree()->addDataToRecordFolder(entry);
}

void ClipboardCapture::collectIntoStock(const DataEntry& entry) {
    if (init_.stockmodeDontSaveSameDataAsLast && entry.data == lastStockedText_) return;
    playSoundSetting(platform_, init_.appPath, init_.stockmodeSoundCopy);
    data_.tree()->AddData(nullptr, entry, false);
    lastStockedText_ = entry.data;
}

bool ClipboardCapture::isStealthed(WindowHandle window) {
    if (init_.stealthPrograms.empty()) return false;
    const auto path = platform_.windows().processImagePath(window);
    return path && matchesStealthList(init_.stealthPrograms, *path);
}

void ClipboardCapture::onClipboardUpdate() {
    // Our own paste or put-back, however late its notice comes; or a change taken already
    // (a late notice finds the clipboard at a later change, whose own notice then follows).
    const auto seenBefore = [this](std::uint32_t sequence) {
        return clipBoard_.isOwnChange(sequence) || !captureQueue_.isNew(sequence);
    };
    const auto take = [this](std::uint32_t sequence, bool stealthed, const std::optional<Text>& text,
                             WindowHandle foreground) {
        captureQueue_.noteSeen(sequence);
        const Text copied = stealthed ? Text() : text.value_or(Text());
        if (!stealthed) takeCopy(sequence, copied, foreground);
        if (MainFrameView* frame = views_.mainFrame(); frame && init_.notifyIconShowClipboard)
            frame->setTip(stealthed ? Text(TIP_STEALTHED) : clipboardTipText(copied));
    };

    if (clipBoard_.readsChanges()) {  // read by the reader thread as they came, marks and all
        for (const ClipboardChange& change : platform_.clipboard().takeChanges()) {
            // By number only: tells a change that was read apart from one overtaken before it could be.
            V3_LOG(u"clipboard change %u read", change.sequence);
            if (seenBefore(change.sequence)) continue;
            const bool stealthed = change.isPrivate || isStealthed(change.foreground);
            take(change.sequence, stealthed, change.text, change.foreground);
        }
        return;
    }

    const std::uint32_t noticed = platform_.clipboard().sequenceNumber();
    if (seenBefore(noticed)) return;
    const WindowHandle foreground = platform_.windows().foregroundWindow();
    if (isStealthed(foreground)) {
        take(noticed, true, std::nullopt, foreground);
        return;
    }
    if (init_.clipboardOpenDelay > 0) platform_.clock().sleepMs(static_cast<std::uint32_t>(init_.clipboardOpenDelay));
    // Moved on meanwhile: the newer content has its own notice.
    const std::optional<ClipboardContent> content = clipBoard_.readContent(PrivateText::Leave, noticed);
    if (!content) return;
    take(content->sequence, content->isPrivate, content->text, foreground);
}

}  // namespace v3
