#pragma once
// A clipboard that another program may hold, with every call recorded.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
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
    std::vector<Text> writes;         // texts that reached the clipboard
    std::set<WindowHandle> listeners;
    std::vector<WindowHandle> openOwners;
    bool isOpen = false;
    bool listenedWhileWriting = false;  // a write happened while the owner was a listener
    Journal* journal = nullptr;         // receives "clip <text as UTF-8>" for each write
    std::uint32_t sequence = 1;         // advances with every change, ours or another program's

    // A reader thread (startChangeReader) when true: each copy elsewhere is read at once.
    bool readerAvailable = false;
    bool readerRunning = false;
    std::vector<ClipboardChange> readChanges;
    WindowHandle foregroundForReader = 0;

    // Another program copies `newText` (with `marks` beside it, as the reader sees them).
    void copiedElsewhere(const Text& newText, std::vector<ClipboardMark> marks = {}) {
        text = newText;
        registeredFormats.clear();
        ++sequence;
        if (!readerRunning) return;
        marks.resize(4);
        bool marked = false;
        for (const ClipboardMark& mark : marks) marked = marked || mark.present;
        readChanges.push_back({sequence, marked ? std::nullopt : std::optional<Text>(newText), foregroundForReader, marks});
    }
    bool startChangeReader(WindowHandle, const std::vector<Text>& markNames, std::uint32_t) override {
        calls.push_back("start-reader");
        readerRunning = readerAvailable && markNames.size() == 4;
        return readerRunning;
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
        return true;
    }
    void close() override {
        calls.push_back("close");
        isOpen = false;
    }
    std::optional<Text> readText() override {
        calls.push_back("read");
        if (!isOpen || failTextLock) return std::nullopt;
        return text;
    }
    bool writeText(const Text& newText) override {
        calls.push_back("write");
        if (!isOpen || failAllocation) return false;
        if (!openOwners.empty() && listeners.count(openOwners.back())) listenedWhileWriting = true;
        text = newText;
        registeredFormats.clear();  // EmptyClipboard takes every other format away too
        ++sequence;
        if (readerRunning) readChanges.push_back({sequence, newText, foregroundForReader, std::vector<ClipboardMark>(4)});
        writes.push_back(newText);
        if (journal) journal->add("clip " + toUtf8(newText));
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

    // Registered formats present beside the content, by name, with their DWORD data
    // (nothing: the data is not a DWORD). Calls: "hasFormat <name>", "readFormat <name>".
    std::map<Text, std::optional<std::uint32_t>> registeredFormats;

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
};

}  // namespace v3::test
