#pragma once
// The clipboard: open with an owner, CF_UNICODETEXT read, write and offer, the change listener.
// These are the single system steps; the retries and the listener pause live in the core
// (CClipBoard), so that they can be tested.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

// A clipboard change as a reader thread read it the moment it came (readClipboardContent).
struct ClipboardChange {
    std::uint32_t sequence = 0;   // of the content read
    std::optional<Text> text;     // nothing: no text, or private content
    WindowHandle foreground = 0;  // the window in front then
    bool isPrivate = false;       // marked by the program that put it there
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // IsClipboardFormatAvailable(CF_UNICODETEXT); needs no open clipboard.
    virtual bool hasText() = 0;
    // One OpenClipboard attempt with the owner window; false while another program holds it.
    virtual bool open(WindowHandle owner) = 0;
    // CloseClipboard, after a successful open.
    virtual void close() = 0;
    // While open: the CF_UNICODETEXT text up to its terminating zero; empty when there is
    // no such data or its memory does not lock.
    virtual std::optional<Text> readText() = 0;
    // While open: global memory for the text and its terminating zero, EmptyClipboard, and
    // SetClipboardData, which takes the memory over. False when the memory could not be
    // had; the clipboard then keeps its old content.
    virtual bool writeText(const Text& text) = 0;

    // GetClipboardSequenceNumber: changes with every change of the clipboard's content,
    // whoever made it; needs no open clipboard.
    virtual std::uint32_t sequenceNumber() = 0;

    // Reads every change on a thread of its own the moment it comes, after `openDelayMs`,
    // as readClipboardContent reads it (nothing of a change that has moved on, no text of
    // private content), and posts `notifyMessage` to `notify` after each; takeChanges
    // hands them over, oldest first. A program kept busy for a moment then loses no copy
    // of a burst. False where no reader runs: the caller listens itself.
    virtual bool startChangeReader(WindowHandle notify, unsigned notifyMessage, std::uint32_t openDelayMs) {
        (void)notify, (void)notifyMessage, (void)openDelayMs;
        return false;
    }
    virtual std::vector<ClipboardChange> takeChanges() { return {}; }
    // Ends the reader thread, if one runs; the changes it read and no one took go with it.
    virtual void stopChangeReader() {}

    // AddClipboardFormatListener / RemoveClipboardFormatListener.
    virtual bool addListener(WindowHandle owner) = 0;
    virtual bool removeListener(WindowHandle owner) = 0;

    // ---- Text offered on request (delayed rendering): the system asks for the text the
    // moment a program reads it, which tells a paste that its target has read it.
    // The window to open the clipboard with for offerText and handOverOffer: it answers the
    // requests. 0 where text cannot be offered.
    virtual WindowHandle offerWindow() { return 0; }
    // While open with offerWindow(): empties the clipboard and offers the text, to be handed
    // over when a program asks for it. False when that could not be done.
    virtual bool offerText(const Text& text) {
        (void)text;
        return false;
    }
    // True while the text offered last waits for a program to read it and the clipboard
    // still holds it. A read by this program itself is handed the text but does not count.
    // Requests are answered as other sent messages are: during Clock::sleepMs and in the
    // message loop.
    virtual bool offerWaiting() { return false; }
    // While open with offerWindow(): hands over the offered text that still waits, so that
    // the clipboard keeps it once the program has ended. False when none waited or it
    // could not be handed over.
    virtual bool handOverOffer() { return false; }

    // ---- Marks other programs put beside their content, as registered formats (by name)
    // IsClipboardFormatAvailable for the format registered under `name`; needs no open clipboard.
    virtual bool hasRegisteredFormat(const Text& name) = 0;
    // While open: the format's data read as a DWORD (its first four bytes); nothing when the
    // format is absent, its data is shorter or does not lock.
    virtual std::optional<std::uint32_t> registeredFormatDword(const Text& name) = 0;
    // While open, after writeText: sets the format registered under `name` beside the
    // text, with `value` as its DWORD data. False when that could not be done.
    virtual bool writeRegisteredFormatDword(const Text& name, std::uint32_t value) = 0;
};

}  // namespace v3
