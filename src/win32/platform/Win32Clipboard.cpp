#include "win32/platform/Win32Clipboard.h"

#include <cstring>

#include "win32/Check.h"
#include "win32/Guards.h"
#include "win32/HandleValues.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/platform/ClipboardOffer.h"
#include "win32/platform/Win32ClipboardReader.h"

namespace v3::win32 {

namespace {

// The format registered under the name; 0 when the name cannot be registered.
UINT registeredFormat(const Text& name) { return ::RegisterClipboardFormatW(toWide(name).c_str()); }

}  // namespace

Win32Clipboard::Win32Clipboard() = default;

Win32Clipboard::~Win32Clipboard() { close(); }

bool Win32Clipboard::startChangeReader(WindowHandle notify, unsigned notifyMessage, std::uint32_t openDelayMs) {
    if (!reader_) reader_ = std::make_unique<ClipboardReader>();
    return reader_->start(toHwnd(notify), notifyMessage, openDelayMs);
}

// The thread goes with the reader: under Wine its stack alone holds about 1 MiB.
void Win32Clipboard::stopChangeReader() { reader_.reset(); }

std::vector<ClipboardChange> Win32Clipboard::takeChanges() {
    return reader_ ? reader_->take() : std::vector<ClipboardChange>{};
}

bool Win32Clipboard::hasText() { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

bool Win32Clipboard::open(WindowHandle owner) {
    // Opens do not nest: a second one succeeds, ignores its owner, and a single close ends both.
    if (open_) return true;
    open_ = V3_CHECK(::OpenClipboard(toHwnd(owner))) != FALSE;
    return open_;
}

void Win32Clipboard::close() {
    if (open_) ::CloseClipboard();
    open_ = false;
    if (!wrote_) return;
    wrote_ = false;
    // Noted again once closed, in case the system counts the change only then.
    if (reader_) reader_->endOwnWrite(::GetClipboardSequenceNumber());
}

void Win32Clipboard::noteOwnWrite() {
    wrote_ = true;
    if (reader_) reader_->noteOwnWrite(::GetClipboardSequenceNumber());
}

std::optional<Text> Win32Clipboard::readText() {
    if (!open_) return std::nullopt;
    GlobalLockGuard<wchar_t> text(::GetClipboardData(CF_UNICODETEXT));
    if (!text.data()) return std::nullopt;
    // Another program's block may lack its terminating zero: never read past the block.
    const std::wstring_view block(text.data(), text.count());
    // Without a zero, find gives npos and the whole block is taken; "ab", a zero and "cd" give
    // "ab".
    return fromWide(block.substr(0, block.find(L'\0')));
}

bool Win32Clipboard::writeText(const Text& text) {
    if (!open_) return false;
    GlobalMemory memory = unicodeTextBlock(text);
    if (!memory) return false;
    if (!V3_CHECK(::EmptyClipboard())) return false;
    if (!V3_CHECK(::SetClipboardData(CF_UNICODETEXT, memory.get()))) return false;
    memory.release();  // the clipboard owns the block now
    noteOwnWrite();
    return true;
}

WindowHandle Win32Clipboard::offerWindow() {
    if (!offer_) offer_ = std::make_unique<ClipboardOffer>();
    return toWindowHandle(offer_->window());
}

bool Win32Clipboard::offerText(const Text& text) {
    if (!open_ || !offer_ || !offer_->offer(text)) return false;
    noteOwnWrite();
    return true;
}

bool Win32Clipboard::offerWaiting() { return offer_ && offer_->waiting(); }

bool Win32Clipboard::handOverOffer() {
    if (!open_ || !offer_ || !offer_->handOver()) return false;
    noteOwnWrite();
    return true;
}

std::uint32_t Win32Clipboard::sequenceNumber() { return ::GetClipboardSequenceNumber(); }

bool Win32Clipboard::addListener(WindowHandle owner) {
    return V3_CHECK(::AddClipboardFormatListener(toHwnd(owner))) != FALSE;
}

bool Win32Clipboard::removeListener(WindowHandle owner) {
    return V3_CHECK(::RemoveClipboardFormatListener(toHwnd(owner))) != FALSE;
}

bool Win32Clipboard::hasRegisteredFormat(const Text& name) {
    const UINT format = registeredFormat(name);
    return format != 0 && ::IsClipboardFormatAvailable(format) != FALSE;
}

std::optional<std::uint32_t> Win32Clipboard::registeredFormatDword(const Text& name) {
    const UINT format = registeredFormat(name);
    if (!open_ || format == 0) return std::nullopt;
    GlobalLockGuard<unsigned char> data(::GetClipboardData(format));
    // A shorter block counts as no value; of a longer one the first four bytes are used.
    if (!data.data() || data.count() < sizeof(std::uint32_t)) return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

// Adds the value beside the formats already there, without emptying, so it belongs after writeText
// in the same open: writeText would erase it.
bool Win32Clipboard::writeRegisteredFormatDword(const Text& name, std::uint32_t value) {
    const UINT format = registeredFormat(name);
    if (!open_ || format == 0) return false;
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, sizeof value));
    {
        GlobalLockGuard<unsigned char> target(memory.get());
        if (!target.data()) return false;
        std::memcpy(target.data(), &value, sizeof value);
    }
    if (!::SetClipboardData(format, memory.get())) return false;
    memory.release();  // the clipboard owns the block now
    noteOwnWrite();
    return true;
}

}  // namespace v3::win32
