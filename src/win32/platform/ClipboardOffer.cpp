#include "win32/platform/ClipboardOffer.h"

#include <cstring>
#include <limits>

#include "win32/Check.h"
#include "win32/Guards.h"

namespace v3::win32 {

namespace {

constexpr wchar_t OFFER_CLASS[] = L"Vrilo3ClipboardOffer";

}  // namespace

GlobalMemory unicodeTextBlock(const Text& text) {
    if (text.size() >= std::numeric_limits<SIZE_T>::max() / sizeof(wchar_t)) return GlobalMemory();
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t)));
    {
        GlobalLockGuard<wchar_t> target(memory.get());
        if (!target.data()) return GlobalMemory();
        if (!text.empty()) std::memcpy(target.data(), text.data(), text.size() * sizeof(wchar_t));
    }
    return memory;
}

ClipboardOffer::~ClipboardOffer() { destroy(); }

HWND ClipboardOffer::window() {
    if (!exists() && registerClass({OFFER_CLASS}))
        createWindow(0, OFFER_CLASS, Text(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    return handle();
}

bool ClipboardOffer::offer(const Text& text) {
    if (!exists() || !V3_CHECK(::EmptyClipboard())) return false;
    // Null data: the system asks this window for it when a program reads the text.
    ::SetClipboardData(CF_UNICODETEXT, nullptr);
    // SetClipboardData answers null for null data, failed or not: whether the format is
    // there tells.
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT)) return false;
    text_ = text;
    waiting_ = true;
    return true;
}

bool ClipboardOffer::waiting() const { return waiting_ && exists() && ::GetClipboardOwner() == handle(); }

bool ClipboardOffer::handOver() {
    waiting_ = false;
    return ::GetClipboardOwner() == handle() && render();
}

bool ClipboardOffer::render() {
    if (!text_) return false;
    GlobalMemory memory = unicodeTextBlock(*text_);
    text_.reset();
    if (!memory || !V3_CHECK(::SetClipboardData(CF_UNICODETEXT, memory.get()))) return false;
    memory.release();  // the clipboard owns the block now
    return true;
}

bool ClipboardOffer::requestedByThisProgram() {
    DWORD process = 0;
    HWND opener = ::GetOpenClipboardWindow();
    return opener && ::GetWindowThreadProcessId(opener, &process) && process == ::GetCurrentProcessId();
}

std::optional<LRESULT> ClipboardOffer::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_RENDERFORMAT:
        // Inside a program's read, which holds the clipboard open: set the data, no open.
        if (wParam != CF_UNICODETEXT) return 0;
        if (!requestedByThisProgram()) waiting_ = false;
        render();
        return 0;
    case WM_RENDERALLFORMATS:
        // The window goes while the text was never read: it stays on the clipboard.
        waiting_ = false;
        if (text_ && V3_CHECK(::OpenClipboard(handle()))) {
            if (::GetClipboardOwner() == handle()) render();
            ::CloseClipboard();
        }
        return 0;
    case WM_DESTROYCLIPBOARD:  // emptied, by us or another program: nothing waits any more
        waiting_ = false;
        text_.reset();
        return 0;
    default:
        return std::nullopt;
    }
}

}  // namespace v3::win32
