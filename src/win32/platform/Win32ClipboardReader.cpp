#include "win32/platform/Win32ClipboardReader.h"

#include <future>
#include <system_error>

#include "platform/ClipboardContent.h"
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

LRESULT CALLBACK readerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}


}  // namespace

ClipboardReader::~ClipboardReader() {
    if (!thread_.joinable()) return;
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

bool ClipboardReader::start(HWND notify, std::uint32_t openDelayMs) {
    if (thread_.joinable()) return true;
    notify_ = notify;
    openDelayMs_ = openDelayMs;
    std::promise<bool> started;
    std::future<bool> running = started.get_future();
    try {
        thread_ = std::thread([this, &started] { run(started); });
    } catch (const std::system_error&) {
        return false;
    }
    if (running.get()) return true;  // run() has set threadId_ by then
    thread_.join();
    return false;
}

std::vector<ClipboardChange> ClipboardReader::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ClipboardChange> taken;
    taken.swap(changes_);
    return taken;
}

void ClipboardReader::run(std::promise<bool>& started) {
    MSG message;
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists before WM_QUIT can come
    threadId_ = ::GetCurrentThreadId();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = readerWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = READER_CLASS;
    ::RegisterClassW(&windowClass);  // fails harmlessly when registered already
    HWND window = ::CreateWindowExW(0, READER_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
    if (!window || !::AddClipboardFormatListener(window)) {
        if (window) ::DestroyWindow(window);
        started.set_value(false);
        return;
    }
    started.set_value(true);
    window_ = window;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == window && message.message == WM_CLIPBOARDUPDATE) readChange();
        else ::DispatchMessageW(&message);
    }
    ::RemoveClipboardFormatListener(window);
    ::DestroyWindow(window);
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
    ::PostMessageW(notify_, WM_CLIPBOARDUPDATE, 0, 0);
}

}  // namespace v3::win32
