#pragma once
// The one place where the program reads or writes the clipboard (Unicode text only).
// Opening is retried, since other programs hold the clipboard for a moment; while the
// program writes, its window stops listening, so its own writes are not reported to it.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "platform/ClipboardContent.h"
#include "platform/Platform.h"

namespace v3 {

class CInit;

// The longest a paste by keys holds up the next change of the clipboard, counted from the
// offer of its text: a busy target reads well within it, one where the paste key does
// nothing costs no more. Whether it has read is looked at in steps of OFFER_READ_POLL_MS.
inline constexpr std::uint32_t OFFER_READ_WAIT_MAX_MS = 2000;
inline constexpr std::uint32_t OFFER_READ_POLL_MS = 10;

// A text taken from the clipboard for a paste (the old clipboard, a copied selection),
// with whether the program that put it there marked it private: such a text stays out of
// the log and of stored items unless the user agrees, and goes back with its marks.
struct ClipboardText {
    Text text;
    bool isPrivate = false;
};
// As the debug log names it: "<private>" for a private text, else as logText does.
Text logText(const ClipboardText& taken);

class CClipBoard {
public:
    // The retry settings are read from `init` at every call.
    CClipBoard(Platform& platform, const CInit& init);
    CClipBoard(const CClipBoard&) = delete;
    CClipBoard& operator=(const CClipBoard&) = delete;

    // The main frame's window: passed to every open and to the listener registration.
    void setOwner(WindowHandle owner) { owner_ = owner; }
    WindowHandle owner() const { return owner_; }
    bool isListening() const { return listening_ || reader_; }
    // Listens to the clipboard unless it already does: the owner window is told of each
    // change, or, while every change is wanted, a reader thread reads each as it comes.
    void startListening();
    // Every change of a burst is wanted (what records copies): a reader thread reads each
    // the moment it comes, where the system allows. Without, the owner window's notices do,
    // read when they come: a thread costs memory the program saves while nothing records.
    void readEveryChange(bool wanted);

    // True when the clipboard's text was read into `text`; false when the clipboard holds
    // no text or does not open, and `text` is left as it was.
    bool getClipboardText(Text& text);
    // The clipboard read under one open with the retry settings (readClipboardContent):
    // nothing when it stays locked or, with `announced`, has moved on since that notice.
    std::optional<ClipboardContent> readContent(PrivateText privateText,
                                                std::optional<std::uint32_t> announced = std::nullopt);
    // The clipboard's text now (empty when it holds none or stays locked) and whether it is
    // private: the old clipboard before a paste, or the selection a copy key put there.
    // putBack returns such a text as it was, marks included.
    ClipboardText takeText();
    void putBack(const ClipboardText& taken) { setClipboardText(taken.text, taken.isPrivate); }
    // True when the clipboard opened (even if no memory for the text could be had); false
    // when it stayed locked, and then nothing changed. An empty text is a valid text.
    // With `keepPrivate` the text goes with the marks of private content (below), so that
    // putting back a password manager's text does not hand it to clipboard histories.
    bool setClipboardText(const Text& text, bool keepPrivate = false);
    // The same for a paste by keys: the text is offered where the system allows (see
    // Clipboard::offerText), so that the program learns when the target has read it. Until
    // then, and at most OFFER_READ_WAIT_MAX_MS after the offer, the next change of the
    // clipboard by the program waits: a target that handles the paste key late must not
    // paste the next piece or the put-back instead.
    bool offerClipboardText(const Text& text, bool keepPrivate = false);
    // Before the program ends: an offered text no program has read yet is handed over, so
    // that the clipboard still holds it afterwards.
    void handOverOffer();
    // True when the clipboard change with this sequence number was one of our own latest
    // writes: a notification of it may still be on its way, whatever the listener did.
    bool isOwnChange(std::uint32_t sequence) const;
    // True while the clipboard still holds what our latest write put there (and that
    // write did change it): a paste key sent now pastes our text.
    bool holdsLatestWrite() const;

    // While it lives, every clipboard change counts as ours: a paste, with the copy of the
    // target's selection that it may ask for, changes the clipboard in ways a history
    // must not see, and their notices come after the paste is over.
    class OwnChanges {
    public:
        explicit OwnChanges(CClipBoard& clipBoard);
        ~OwnChanges();
        OwnChanges(const OwnChanges&) = delete;
        OwnChanges& operator=(const OwnChanges&) = delete;

    private:
        CClipBoard& clipBoard_;
        std::uint32_t before_;
    };

    // True while a reader thread reads every change as it comes (readEveryChange starts it
    // where the system allows); the owner window is then told of each change instead.
    bool readsChanges() const { return reader_; }

private:
    bool openWithRetries(WindowHandle owner);
    // Writes or, with `offer`, offers the text (setClipboardText, offerClipboardText).
    bool putText(const Text& text, bool keepPrivate, bool offer);
    // Until the offered text of the latest paste by keys is read, at most to the bound.
    void waitUntilOfferRead();
    bool startReader();
    // clipboard.retryTimes retries, clipboard.retryInterval ms apart.
    ClipboardWait retryWait() const;
    void noteOwnChange(std::uint32_t sequence);

    Platform& platform_;
    const CInit& init_;
    WindowHandle owner_ = 0;
    bool listening_ = false;  // the owner window is a clipboard listener
    bool reader_ = false;     // a reader thread runs
    bool everyChangeWanted_ = false;
    // The sequence numbers of our latest writes, seen while the clipboard was still ours
    // and right after it was closed (systems differ in when they count the change).
    std::array<std::uint32_t, 8> ownSequences_{};
    std::size_t nextOwnSequence_ = 0;
    // The latest span of OwnChanges: the changes after `first` up to `last`.
    std::uint32_t ownSpanAfter_ = 0;
    std::uint32_t ownSpanThrough_ = 0;
    std::uint32_t latestWrite_ = 0;  // 0 when the latest write changed nothing
    // An offered text the next change waits for, and the tick of its offer.
    bool offerPending_ = false;
    std::uint32_t offeredAt_ = 0;
};

}  // namespace v3
