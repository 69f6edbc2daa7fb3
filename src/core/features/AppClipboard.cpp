#include "core/features/AppClipboard.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/LogText.h"
#include "core/config/Init.h"
#include "core/features/Messages.h"

namespace v3 {

namespace {

// Closes the clipboard when the scope that opened it ends.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(Clipboard& clipboard) : clipboard_(clipboard) {}
    ~OpenClipboardScope() { clipboard_.close(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

private:
    Clipboard& clipboard_;
};

}  // namespace

Text logText(const ClipboardText& taken) { return taken.isPrivate ? Text(u"<private>") : logText(taken.text); }

CClipBoard::CClipBoard(Platform& platform, const CInit& init) : platform_(platform), init_(init) {}

void CClipBoard::startListening() {
    if (isListening() || owner_ == 0) return;
    if (everyChangeWanted_ && startReader()) return;
    listening_ = true;
    platform_.clipboard().addListener(owner_);
}

void CClipBoard::readEveryChange(bool wanted) {
    // A reader the system refused is asked for again only once the wish has changed.
    if (wanted == everyChangeWanted_) return;
    everyChangeWanted_ = wanted;
    if (!isListening() || wanted == reader_) return;  // startListening follows the wish
    Clipboard& clipboard = platform_.clipboard();
    if (wanted) {
        // The reader listens before the window stops: no change between them goes unseen.
        if (!startReader()) return;  // the window's notices go on
        clipboard.removeListener(owner_);
        listening_ = false;
        return;
    }
    listening_ = true;
    clipboard.addListener(owner_);
    clipboard.stopChangeReader();
    reader_ = false;
    V3_LOG(u"clipboard reader stopped");
}

bool CClipBoard::startReader() {
    const auto openDelay = static_cast<std::uint32_t>(std::max(0, init_.clipboardOpenDelay));
    reader_ = platform_.clipboard().startChangeReader(owner_, WM_CLIPBOARD_READ, openDelay);
    V3_LOG(reader_ ? u"clipboard reader started" : u"clipboard reader refused");
    return reader_;
}

ClipboardWait CClipBoard::retryWait() const {
    const int retries = std::max(0, init_.clipboardRetryTimes);
    const auto interval = static_cast<std::uint32_t>(std::max(0, init_.clipboardRetryInterval));
    return {retries + 1, [this, interval] { platform_.clock().sleepMs(interval); }, {}};
}

bool CClipBoard::openWithRetries(WindowHandle owner) {
    const ClipboardWait wait = retryWait();
    for (int attempt = 1;; ++attempt) {
        if (platform_.clipboard().open(owner)) return true;
        if (attempt >= wait.attempts) return false;
        wait.pause();
    }
}

bool CClipBoard::getClipboardText(Text& text) {
    Clipboard& clipboard = platform_.clipboard();
    if (!clipboard.hasText()) return false;
    if (!openWithRetries(owner_)) return false;
    OpenClipboardScope scope(clipboard);
    std::optional<Text> read = clipboard.readText();
    if (!read) return false;
    text = std::move(*read);
    return true;
}

std::optional<ClipboardContent> CClipBoard::readContent(PrivateText privateText,
                                                        std::optional<std::uint32_t> announced) {
    return readClipboardContent(platform_.clipboard(), owner_, privateText, retryWait(), announced);
}

ClipboardText CClipBoard::takeText() {
    // Nothing to keep when there is no text: the clipboard is not even opened then.
    if (!platform_.clipboard().hasText()) return {};
    const std::optional<ClipboardContent> content = readContent(PrivateText::Read);
    if (!content) return {};
    return {content->text.value_or(Text()), content->isPrivate};
}

bool CClipBoard::setClipboardText(const Text& text, bool keepPrivate) { return putText(text, keepPrivate, false); }

bool CClipBoard::offerClipboardText(const Text& text, bool keepPrivate) { return putText(text, keepPrivate, true); }

bool CClipBoard::putText(const Text& text, bool keepPrivate, bool offer) {
    waitUntilOfferRead();
    Clipboard& clipboard = platform_.clipboard();
    // An offer is answered by the platform's own window, which must own the clipboard for it.
    const WindowHandle offerWindow = offer ? clipboard.offerWindow() : 0;
    if (!openWithRetries(offerWindow ? offerWindow : owner_)) return false;
    // A reader thread tells our own changes by their sequence numbers; the listener pauses.
    const bool pausesListener = listening_;
    if (pausesListener) {
        clipboard.removeListener(owner_);
        listening_ = false;
    }
    bool written = false;
    bool offered = false;
    std::uint32_t whileOpen = 0;
    {
        OpenClipboardScope scope(clipboard);
        // Without memory for the text the clipboard keeps its old content; the call still
        // reports the clipboard as opened, as callers expect. A refused offer is a write.
        offered = offerWindow && clipboard.offerText(text);
        written = offered || clipboard.writeText(text);
        if (written && keepPrivate) writePrivateMarks(clipboard);
        if (written) whileOpen = clipboard.sequenceNumber();
    }
    if (offered) {
        offerPending_ = true;
        offeredAt_ = platform_.clock().tickMs();
    }
    // Systems differ in when they count a write: while the clipboard is open, or again as
    // it closes. Both numbers are ours; the one after closing is what the clipboard holds.
    latestWrite_ = written ? clipboard.sequenceNumber() : 0;
    if (written) {
        noteOwnChange(whileOpen);
        noteOwnChange(latestWrite_);
    }
    if (pausesListener) {
        clipboard.addListener(owner_);
        listening_ = true;
    }
    return true;
}

void CClipBoard::waitUntilOfferRead() {
    if (!std::exchange(offerPending_, false)) return;
    Clipboard& clipboard = platform_.clipboard();
    Clock& clock = platform_.clock();
    // The target's request for the text is answered while the program sleeps.
    while (clipboard.offerWaiting()) {
        const std::uint32_t waited = clock.tickMs() - offeredAt_;
        if (waited >= OFFER_READ_WAIT_MAX_MS) {
            V3_LOG(u"clipboard: the paste target did not read the text within %u ms", OFFER_READ_WAIT_MAX_MS);
            return;
        }
        clock.sleepMs(std::min(OFFER_READ_POLL_MS, OFFER_READ_WAIT_MAX_MS - waited));
    }
}

void CClipBoard::handOverOffer() {
    offerPending_ = false;
    Clipboard& clipboard = platform_.clipboard();
    if (!clipboard.offerWaiting() || !openWithRetries(clipboard.offerWindow())) return;
    bool handedOver = false;
    std::uint32_t whileOpen = 0;
    {
        OpenClipboardScope scope(clipboard);
        handedOver = clipboard.handOverOffer();
        whileOpen = clipboard.sequenceNumber();
    }
    if (!handedOver) return;
    // The hand-over changes the clipboard: a history still listening must not take it for a copy.
    noteOwnChange(whileOpen);
    noteOwnChange(clipboard.sequenceNumber());
    V3_LOG(u"clipboard: the offered text handed over");
}

void CClipBoard::noteOwnChange(std::uint32_t sequence) {
    if (isOwnChange(sequence)) return;
    ownSequences_[nextOwnSequence_] = sequence;
    nextOwnSequence_ = (nextOwnSequence_ + 1) % ownSequences_.size();
}

bool CClipBoard::holdsLatestWrite() const {
    return latestWrite_ != 0 && platform_.clipboard().sequenceNumber() == latestWrite_;
}

bool CClipBoard::isOwnChange(std::uint32_t sequence) const {
    if (sequence == 0) return false;
    if (sequence - ownSpanAfter_ - 1 < ownSpanThrough_ - ownSpanAfter_) return true;  // after, through]; wraps too
    return std::find(ownSequences_.begin(), ownSequences_.end(), sequence) != ownSequences_.end();
}

CClipBoard::OwnChanges::OwnChanges(CClipBoard& clipBoard)
    : clipBoard_(clipBoard), before_(clipBoard.platform_.clipboard().sequenceNumber()) {}

CClipBoard::OwnChanges::~OwnChanges() {
    clipBoard_.ownSpanAfter_ = before_;
    clipBoard_.ownSpanThrough_ = clipBoard_.platform_.clipboard().sequenceNumber();
}

}  // namespace v3
