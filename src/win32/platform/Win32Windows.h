#pragma once
// Other programs' windows as the system reports them: foreground, focus and caret,
// geometry and monitors, classes and captions, messages.
#include "platform/Windows.h"
#include "win32/platform/SystemLibrary.h"

namespace v3::win32 {

class Win32Windows : public Windows {
public:
    WindowHandle foregroundWindow() override;
    bool setForegroundWindow(WindowHandle window) override;
    ThreadId windowThread(WindowHandle window) override;
    ThreadId currentThread() override;
    bool attachThreadInput(ThreadId from, ThreadId to, bool attach) override;
    WindowHandle focusedWindow() override;
    WindowHandle setFocus(WindowHandle window) override;
    std::optional<GuiThreadInfo> guiThreadInfo(ThreadId thread) override;
    // Covers the calling thread's caret, in client coordinates.
    std::optional<Point> caretPosition() override;
    // Screen coordinates, unlike caretPosition and guiThreadInfo; do not pass them through
    // clientToScreen.
    std::optional<Rect> accessibleCaret(WindowHandle window) override;
    Point clientToScreen(WindowHandle window, Point point) override;
    std::uint32_t foregroundLockTimeout() override;
    void setForegroundLockTimeout(std::uint32_t ms) override;

    Point cursorPosition() override;
    std::optional<Rect> windowRect(WindowHandle window) override;
    std::optional<Rect> desktopRect() override;
    int monitorCount() override;
    std::vector<Rect> monitorRects() override;
    std::optional<Rect> workArea(Point point) override;
    ScreenMetrics screenMetrics() override;
    int monitorDpi(Point point) override;

    WindowHandle findWindow(const Text& className) override;
    WindowHandle findChildWindow(WindowHandle parent, const Text& className) override;
    bool isWindow(WindowHandle window) override;
    Text windowText(WindowHandle window) override;
    Text windowClassName(WindowHandle window) override;
    std::optional<Text> processImagePath(WindowHandle window) override;

    bool postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::intptr_t sendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    std::optional<std::intptr_t> sendMessageWithin(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                                   std::intptr_t lParam, std::uint32_t timeoutMs) override;

private:
    SystemLibrary accessibility_{u"oleacc.dll"};  // only for carets reported through accessibility
};

}  // namespace v3::win32
