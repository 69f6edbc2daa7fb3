#include "win32/platform/Win32ClipboardReader.h"

#include <future>
#include <system_error>

#include "win32/HandleValues.h"
#include "win32/platform/Win32Clipboard.h"

namespace v3::win32 {

namespace {

constexpr wchar_t READER_CLASS[] = L"Vrilo3ClipboardReader";
// Another program may hold the clipboard a moment after its change: short, quick retries,
// since the next copy of a burst may follow within milliseconds.
constexpr int OPEN_ATTEMPTS = 20;
constexpr DWORD OPEN_RETRY_MS = 5;

LRESULT CALLBACK readerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}


}  // namespace

ClipboardReader::~ClipboardReader() {
    if (!thread_.joinable()) return;
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

bool ClipboardReader::start(HWND notify, const std::vector<Text>& markNames, std::uint32_t openDelayMs) {
    if (thread_.joinable()) return true;
    notify_ = notify;
    markNames_ = markNames;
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
    ClipboardChange change;
    change.foreground = toWindowHandle(::GetForegroundWindow());
    if (openDelayMs_ > 0) ::Sleep(openDelayMs_);
    Win32Clipboard clipboard;
    for (const Text& name : markNames_) change.marks.push_back({clipboard.hasRegisteredFormat(name), std::nullopt});
    change.sequence = clipboard.sequenceNumber();
    // Opening the clipboard for our own write would hold it just when the paste target
    // reads it for the paste we write it for, and that paste would be lost.
    bool opened = false;
    for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
        if (isOwnWrite(clipboard.sequenceNumber())) {
            pushChange(std::move(change));
            return;
        }
        if ((opened = clipboard.open(toWindowHandle(window_)))) break;
        ::Sleep(OPEN_RETRY_MS);
    }
    if (opened) {
        change.sequence = clipboard.sequenceNumber();  // the content's own, while nobody can change it
        bool marked = false;
        for (std::size_t i = 0; i < markNames_.size(); ++i) {
            if (!change.marks[i].present) continue;
            marked = true;
            change.marks[i].value = clipboard.registeredFormatDword(markNames_[i]);
        }
        // Marked content asks clipboard tools to leave it alone: its text is not even read
        // here (the program reads it itself if the marks allow).
        if (!marked && clipboard.hasText()) change.text = clipboard.readText();
        clipboard.close();
    }
    pushChange(std::move(change));
}

void ClipboardReader::noteOwnWrite(std::uint32_t sequence) {
    if (sequence == 0) return;
    ownWrites_[nextOwnWrite_.fetch_add(1) % ownWrites_.size()] = sequence;
}

bool ClipboardReader::isOwnWrite(std::uint32_t sequence) const {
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
