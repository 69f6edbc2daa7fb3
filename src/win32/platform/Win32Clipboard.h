#pragma once
// Single clipboard steps on CF_UNICODETEXT and registered marker formats; the retries,
// the listener pause and the waits for an offered text are the core's.
#include <memory>

#include "platform/Clipboard.h"

namespace v3::win32 {

class Win32Clipboard : public Clipboard {
public:
    Win32Clipboard();
    ~Win32Clipboard() override;  // never leaves the clipboard open behind it
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    bool hasText() override;
    bool open(WindowHandle owner) override;
    void close() override;
    std::optional<Text> readText() override;
    bool writeText(const Text& text) override;
    std::uint32_t sequenceNumber() override;
    bool addListener(WindowHandle owner) override;
    bool removeListener(WindowHandle owner) override;
    bool hasRegisteredFormat(const Text& name) override;
    std::optional<std::uint32_t> registeredFormatDword(const Text& name) override;
    bool writeRegisteredFormatDword(const Text& name, std::uint32_t value) override;
    bool startChangeReader(WindowHandle notify, unsigned notifyMessage, std::uint32_t openDelayMs) override;
    std::vector<ClipboardChange> takeChanges() override;
    void stopChangeReader() override;
    WindowHandle offerWindow() override;
    bool offerText(const Text& text) override;
    bool offerWaiting() override;
    bool handOverOffer() override;

private:
    // Tells the change reader the sequence number of our own write, which it leaves alone:
    // opening the clipboard for it would hold it just when the paste target reads it.
    void noteOwnWrite();

    bool open_ = false;
    bool wrote_ = false;
    // Made by the first offer, on the user-interface thread; it goes after the reader, so
    // that the hand-over of a waiting text at the end is no copy for it to read.
    std::unique_ptr<class ClipboardOffer> offer_;
    std::unique_ptr<class ClipboardReader> reader_;
};

}  // namespace v3::win32
