#pragma once
// A clipboard that another program may hold, with every call recorded.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/ClipboardContent.h"
#include "platform/Clock.h"
#include "support/Journal.h"

namespace v3::test {

class FakeClipboard : public Clipboard {
public:
    // Content: the text, or none (empty, or only an image or files).
    std::optional<Text> text;
    // The next this many open attempts fail; negative: every attempt fails.
    int failingOpens = 0;
    bool failAllocation = false;  // writeText cannot get its memory
    bool failTextLock = false;    // the text is announced but its memory does not lock

    // Every call in order: "hasText", "open", "open-refused", "close", "read", "write",
    // "add-listener", "remove-listener".
    std::vector<std::string> calls;
    std::vector<Text> writes;     // texts that reached the clipboard
    std::vector<Text> textsRead;  // texts that readText handed out
    std::set<WindowHandle> listeners;
    std::vector<WindowHandle> openOwners;
    bool isOpen = false;
    bool listenedWhileWriting = false;  // a write happened while the owner was a listener
    Journal* journal = nullptr;         // receives "clip <text as UTF-8>" for each write
    std::uint32_t sequence = 1;         // advances with every change, ours or another program's

    // Registered formats present beside the content, by name, with their DWORD data
    // (nothing: the data is not a DWORD). Calls: "hasFormat <name>", "readFormat <name>".
    using Formats = std::map<Text, std::optional<std::uint32_t>>;
    Formats registeredFormats;

    // A reader thread (startChangeReader) when true: it reads each change as the real one
    // does (readClipboardContent), at once or, while `readerLags`, at readerCatchesUp.
    bool readerAvailable = false;
    bool readerRunning = false;
    bool readerLags = false;
    std::vector<std::uint32_t> unreadNotices;  // the sequence numbers the notices came with
    std::vector<ClipboardChange> readChanges;
    WindowHandle foregroundForReader = 0;
    static constexpr WindowHandle kReaderWindow = 0x5EAD;
    // Runs once in the next open that succeeds, before anything is read: another program
    // changing the content between a notice and its read.
    std::function<void()> onNextOpen;

    // Text offered on request: offerWindow() gives kOfferWindow while `offersText`. The
    // target asks for an offered text `targetReadsAfterMs` after its offer (nothing: never,
    // its paste key does nothing); the program's sleeps answer it (targetCatchesUp, after
    // each), and the journal gets "target reads <text>". Calls: "offer", "hand-over".
    bool offersText = false;
    static constexpr WindowHandle kOfferWindow = 0x0FFE;
    std::optional<std::uint32_t> targetReadsAfterMs;
    std::vector<Text> readByTarget;
    std::optional<Text> offered;  // offered and not read yet
    Clock* clock = nullptr;       // tells when the text was offered
    // After the program slept: the target has read an offered text whose time has come.
    void targetCatchesUp() {
        if (!offered || !targetReadsAfterMs || clock->tickMs() - offeredAt_ < *targetReadsAfterMs) return;
        readByTarget.push_back(*offered);
        if (journal) journal->add("target reads " + toUtf8(*offered));
        offered.reset();
    }

    // Another program copies `newText`, with `formats` beside it.
    void copiedElsewhere(const Text& newText, Formats formats = {}) {
        text = newText;
        registeredFormats = std::move(formats);
        changedElsewhere();
    }
    // Another program empties the clipboard (EmptyClipboard and nothing after it).
    void emptiedElsewhere() {
        text.reset();
        registeredFormats.clear();
        changedElsewhere();
    }
    void readerCatchesUp() {
        std::vector<std::uint32_t> notices;
        notices.swap(unreadNotices);
        for (std::uint32_t announced : notices) {
            std::optional<ClipboardContent> content =
                readClipboardContent(*this, kReaderWindow, PrivateText::Leave, ClipboardWait{}, announced);
            if (content)
                readChanges.push_back({content->sequence, content->text, foregroundForReader, content->isPrivate});
        }
    }
    bool startChangeReader(WindowHandle, unsigned, std::uint32_t) override {
        calls.push_back("start-reader");
        readerRunning = readerAvailable;
        return readerRunning;
    }
    void stopChangeReader() override {
        calls.push_back("stop-reader");
        readerRunning = false;
    }
    std::vector<ClipboardChange> takeChanges() override {
        std::vector<ClipboardChange> taken;
        taken.swap(readChanges);
        return taken;
    }

    int openAttempts() const {
        int count = 0;
        for (const auto& call : calls) count += (call == "open" || call == "open-refused");
        return count;
    }

    bool hasText() override {
        calls.push_back("hasText");
        return text.has_value();
    }
    bool open(WindowHandle owner) override {
        if (failingOpens != 0) {
            if (failingOpens > 0) --failingOpens;
            calls.push_back("open-refused");
            return false;
        }
        calls.push_back("open");
        openOwners.push_back(owner);
        isOpen = true;
        if (onNextOpen) std::exchange(onNextOpen, nullptr)();
        return true;
    }
    void close() override {
        calls.push_back("close");
        isOpen = false;
    }
    std::optional<Text> readText() override {
        calls.push_back("read");
        if (!isOpen || failTextLock) return std::nullopt;
        if (text) textsRead.push_back(*text);
        return text;
    }
    bool writeText(const Text& newText) override {
        calls.push_back("write");
        if (!isOpen || failAllocation) return false;
        if (!openOwners.empty() && listeners.count(openOwners.back())) listenedWhileWriting = true;
        text = newText;
        offered.reset();
        registeredFormats.clear();  // EmptyClipboard takes every other format away too
        ++sequence;                 // the reader leaves our own writes alone
        writes.push_back(newText);
        if (journal) journal->add("clip " + toUtf8(newText));
        return true;
    }
    WindowHandle offerWindow() override { return offersText ? kOfferWindow : 0; }
    bool offerText(const Text& newText) override {
        calls.push_back("offer");
        if (!isOpen || !offersText || failAllocation) return false;
        text = newText;  // what a read gets, ours included
        registeredFormats.clear();
        ++sequence;
        writes.push_back(newText);
        if (journal) journal->add("offer " + toUtf8(newText));
        offered = newText;
        offeredAt_ = clock->tickMs();
        return true;
    }
    bool offerWaiting() override { return offered.has_value(); }
    bool handOverOffer() override {
        calls.push_back("hand-over");
        if (!isOpen || !offered) return false;
        offered.reset();
        ++sequence;  // setting the data counts as a change
        return true;
    }

    std::uint32_t sequenceNumber() override { return sequence; }
    bool addListener(WindowHandle owner) override {
        calls.push_back("add-listener");
        return listeners.insert(owner).second;
    }
    bool removeListener(WindowHandle owner) override {
        calls.push_back("remove-listener");
        return listeners.erase(owner) != 0;
    }

    bool hasRegisteredFormat(const Text& name) override {
        calls.push_back("hasFormat " + toUtf8(name));
        return registeredFormats.count(name) != 0;
    }
    std::optional<std::uint32_t> registeredFormatDword(const Text& name) override {
        calls.push_back("readFormat " + toUtf8(name));
        auto it = registeredFormats.find(name);
        if (!isOpen || it == registeredFormats.end()) return std::nullopt;
        return it->second;
    }
    // Call: "writeFormat <name> <value>".
    bool writeRegisteredFormatDword(const Text& name, std::uint32_t value) override {
        calls.push_back("writeFormat " + toUtf8(name) + " " + std::to_string(value));
        if (!isOpen) return false;
        registeredFormats[name] = value;
        return true;
    }

private:
    std::uint32_t offeredAt_ = 0;

    void changedElsewhere() {
        ++sequence;
        offered.reset();
        if (!readerRunning) return;
        unreadNotices.push_back(sequence);
        if (!readerLags && !isOpen) readerCatchesUp();
    }
};

}  // namespace v3::test
