#include "win32/platform/Win32ClipboardReader.h"

#include <utility>

#include "platform/ClipboardContent.h"
#include "win32/CallbackGuard.h"
#include "win32/Check.h"
#include "win32/HandleValues.h"
#include "win32/platform/Win32Clipboard.h"

namespace v3::win32 {

namespace {

constexpr wchar_t READER_CLASS[] = L"Vrilo3ClipboardReader";
// Another program may hold the clipboard a moment after its change: quick retries for up
// to a second, since the next copy of a burst may follow within milliseconds (and ends the
// wait: the clipboard has moved on).
constexpr int OPEN_ATTEMPTS = 200;
constexpr DWORD OPEN_RETRY_MS = 5;
// The longest wait for the user-interface thread to note the number of its own write.
constexpr int OWN_WRITE_WAIT_MS = 100;

LRESULT CALLBACK readerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return guardCallback("readerWindowProc", LRESULT{0},
                         [&] { return ::DefWindowProcW(window, message, wParam, lParam); });
}


}  // namespace

ClipboardReader::~ClipboardReader() { thread_.stop(); }

bool ClipboardReader::start(HWND notify, UINT notifyMessage, std::uint32_t openDelayMs) {
    if (thread_.running()) return true;
    notify_ = notify;
    notifyMessage_ = notifyMessage;
    openDelayMs_ = openDelayMs;
    MessageThread::Work work;
    work.begin = [this] { return listen(); };
    work.onMessage = [this](const MSG& message) {
        if (message.hwnd == window_ && message.message == WM_CLIPBOARDUPDATE) readChange();
        else ::DispatchMessageW(&message);
    };
    work.end = [this] {
        V3_CHECK(::RemoveClipboardFormatListener(window_));
        V3_CHECK(::DestroyWindow(window_));
        window_ = nullptr;
    };
    return thread_.start("clipboard reader thread", std::move(work));
}

std::vector<ClipboardChange> ClipboardReader::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ClipboardChange> taken;
    taken.swap(changes_);
    return taken;
}

bool ClipboardReader::listen() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = readerWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = READER_CLASS;
    ::RegisterClassW(&windowClass);  // fails harmlessly when registered already
    HWND window = V3_CHECK(
        ::CreateWindowExW(0, READER_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr));
    if (!window) return false;
    if (!V3_CHECK(::AddClipboardFormatListener(window))) {
        ::DestroyWindow(window);
        return false;
    }
    window_ = window;
    return true;
}

void ClipboardReader::readChange() {
    const WindowHandle foreground = toWindowHandle(::GetForegroundWindow());
    const std::uint32_t announced = ::GetClipboardSequenceNumber();
    if (openDelayMs_ > 0) ::Sleep(openDelayMs_);
    Win32Clipboard clipboard;
    // Opening the clipboard for our own write would hold it just when the paste target
    // reads it for the paste we write it for, and that paste would be lost.
    const ClipboardWait wait{OPEN_ATTEMPTS, [] { ::Sleep(OPEN_RETRY_MS); },
                             [this](std::uint32_t sequence) { return isOwnWrite(sequence); }};
    std::optional<ClipboardContent> content =
        readClipboardContent(clipboard, toWindowHandle(window_), PrivateText::Leave, wait, announced);
    if (!content) return;  // moved on (its own notice follows), our own, or locked throughout
    pushChange({content->sequence, std::move(content->text), foreground, content->isPrivate});
}

void ClipboardReader::noteOwnWrite(std::uint32_t sequence) {
    ownWriteOpen_ = true;
    if (sequence == 0) return;
    ownWrites_[nextOwnWrite_.fetch_add(1) % ownWrites_.size()] = sequence;
}

void ClipboardReader::endOwnWrite(std::uint32_t sequence) {
    noteOwnWrite(sequence);
    ownWriteOpen_ = false;
}

bool ClipboardReader::isOwnWrite(std::uint32_t sequence) const {
    // Between closing the clipboard and noting the number the close gave, our own change
    // is announced already: opening the clipboard for it then would hold it just when the
    // paste target reads it. The note follows at once.
    for (int waited = 0; ownWriteOpen_ && waited < OWN_WRITE_WAIT_MS; ++waited) ::Sleep(1);
    if (sequence == 0) return false;
    for (const auto& own : ownWrites_) {
        if (own.load() == sequence) return true;
    }
    return false;
}

void ClipboardReader::pushChange(ClipboardChange change) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.push_back(std::move(change));
    }
    V3_CHECK(::PostMessageW(notify_, notifyMessage_, 0, 0));
}

}  // namespace v3::win32
