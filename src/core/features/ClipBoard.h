#pragma once
// The one place where the program reads or writes the clipboard (Unicode text only).
// Opening is retried, since other programs hold the clipboard for a moment; while the
// program writes, its window stops listening, so its own writes are not reported to it.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "platform/Platform.h"

namespace v3 {

class CInit;

class CClipBoard {
public:
    // The retry settings are read from `init` at every call.
    CClipBoard(Platform& platform, const CInit& init);
    CClipBoard(const CClipBoard&) = delete;
    CClipBoard& operator=(const CClipBoard&) = delete;

    // The main frame's window: passed to every open and to the listener registration.
    void setOwner(WindowHandle owner) { owner_ = owner; }
    WindowHandle owner() const { return owner_; }
    bool isListening() const { return listening_; }
    // Registers the owner window as a clipboard listener unless it already is one.
    void startListening();

    // True when the clipboard's text was read into `text`; false when the clipboard holds
    // no text or does not open, and `text` is left as it was.
    bool getClipboardText(Text& text);
    // The same, with the sequence number of the content read (seen while the clipboard
    // was open, so that it belongs to this text and not to a later change); 0 when
    // nothing was read.
    bool getClipboardText(Text& text, std::uint32_t& sequence);
    // True when the clipboard opened (even if no memory for the text could be had); false
    // when it stayed locked, and then nothing changed. An empty text is a valid text.
    // With `keepPrivate` the text goes with the marks of private content (below), so that
    // putting back a password manager's text does not hand it to clipboard histories.
    bool setClipboardText(const Text& text, bool keepPrivate = false);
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

    // ---- Private content (PrivateClipboard.cpp)
    // True when the content carries a mark by which password managers ask clipboard
    // tools to leave it alone; such content is treated like a stealthed program's copy.
    // Also true when a mark with a value is present but the clipboard cannot be opened
    // to read it.
    bool isContentPrivate();
    // The same decision on the marks a change reader saw, one for each name of
    // privateMarkNames in that order.
    static bool marksArePrivate(const std::vector<ClipboardMark>& marks);
    static std::vector<Text> privateMarkNames();
    // True once a reader thread reads every change as it comes (startListening starts it
    // where the system allows); the owner window is then told of each change instead.
    bool readsChanges() const { return reader_; }
    // While open, after the text: every mark, each asking clipboard tools to pass it by.
    void writePrivateMarks();

private:
    bool openWithRetries();
    void noteOwnChange(std::uint32_t sequence);

    Platform& platform_;
    const CInit& init_;
    WindowHandle owner_ = 0;
    bool listening_ = false;
    bool reader_ = false;
    // The sequence numbers of our latest writes, seen while the clipboard was still ours
    // and right after it was closed (systems differ in when they count the change).
    std::array<std::uint32_t, 8> ownSequences_{};
    std::size_t nextOwnSequence_ = 0;
    // The latest span of OwnChanges: the changes after `first` up to `last`.
    std::uint32_t ownSpanAfter_ = 0;
    std::uint32_t ownSpanThrough_ = 0;
    std::uint32_t latestWrite_ = 0;  // 0 when the latest write changed nothing
};

}  // namespace v3
