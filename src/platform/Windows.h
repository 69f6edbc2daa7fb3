#pragma once
// Other programs' windows: foreground, focus, caret, captions, monitors, messages.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

// What GetGUIThreadInfo tells about a thread: its focused window and its caret, the
// caret rectangle in the client coordinates of `caretWindow`.
struct GuiThreadInfo {
    WindowHandle active = 0;
    WindowHandle focus = 0;
    WindowHandle caretWindow = 0;
    Rect caret;
    bool inMenuMode = false;  // the thread tracks a menu (menu bar, popup or system menu)
};

// The GetSystemMetrics values the placement log names.
struct ScreenMetrics {
    int screenWidth = 0;             // SM_CXSCREEN
    int fullScreenClientHeight = 0;  // SM_CYFULLSCREEN
    int virtualWidth = 0;            // SM_CXVIRTUALSCREEN
    int virtualHeight = 0;           // SM_CYVIRTUALSCREEN
};

class Windows {
public:
    virtual ~Windows() = default;

    // ---- Foreground, threads and focus
    virtual WindowHandle foregroundWindow() = 0;
    // SetForegroundWindow; false when the system refused.
    virtual bool setForegroundWindow(WindowHandle window) = 0;
    // The thread that created the window; 0 for a null or dead window.
    virtual ThreadId windowThread(WindowHandle window) = 0;
    virtual ThreadId currentThread() = 0;
    // AttachThreadInput(from, to, attach).
    virtual bool attachThreadInput(ThreadId from, ThreadId to, bool attach) = 0;
    // GetFocus: the focus of the calling thread's input queue (shared while attached).
    virtual WindowHandle focusedWindow() = 0;
    // SetFocus; returns the window that had the focus before, 0 on failure.
    virtual WindowHandle setFocus(WindowHandle window) = 0;
    // GetGUIThreadInfo for the thread; nothing when the call fails.
    virtual std::optional<GuiThreadInfo> guiThreadInfo(ThreadId thread) = 0;
    // GetCaretPos: the caret of the calling (or attached) thread, in the client
    // coordinates of the focused window; nothing when the call fails.
    virtual std::optional<Point> caretPosition() = 0;
    // The caret that the window reports through accessibility (OBJID_CARET), as a
    // rectangle in screen coordinates; nothing when it reports none or an empty one.
    virtual std::optional<Rect> accessibleCaret(WindowHandle window) = 0;
    virtual Point clientToScreen(WindowHandle window, Point point) = 0;
    // SPI_GETFOREGROUNDLOCKTIMEOUT / SPI_SETFOREGROUNDLOCKTIMEOUT (not saved to the profile).
    virtual std::uint32_t foregroundLockTimeout() = 0;
    virtual void setForegroundLockTimeout(std::uint32_t ms) = 0;

    // ---- Geometry
    virtual Point cursorPosition() = 0;
    // GetWindowRect in screen coordinates; nothing for a null or dead window.
    virtual std::optional<Rect> windowRect(WindowHandle window) = 0;
    // The window rectangle of the desktop window (the primary monitor); nothing when
    // there is no desktop window.
    virtual std::optional<Rect> desktopRect() = 0;
    virtual int monitorCount() = 0;  // SM_CMONITORS
    // Each monitor's rectangle in the order EnumDisplayMonitors gives them; the list
    // ends at the first monitor whose information cannot be read.
    virtual std::vector<Rect> monitorRects() = 0;
    // The work area (the monitor less the taskbar and docked bars) of the monitor nearest
    // to the point; nothing when it cannot be read.
    virtual std::optional<Rect> workArea(Point point) = 0;
    virtual ScreenMetrics screenMetrics() = 0;
    // The DPI of the monitor nearest to the point (96 when unknown).
    virtual int monitorDpi(Point point) = 0;

    // ---- Finding and describing windows
    // A top-level window of the class; 0 when none.
    virtual WindowHandle findWindow(const Text& className) = 0;
    // A direct child of `parent` of the class; 0 when none.
    virtual WindowHandle findChildWindow(WindowHandle parent, const Text& className) = 0;
    virtual bool isWindow(WindowHandle window) = 0;
    virtual Text windowText(WindowHandle window) = 0;  // the caption; empty when none
    // GetClassNameW: the window's class name (up to 255 characters); empty when none.
    virtual Text windowClassName(WindowHandle window) = 0;
    // Full path of the executable of the process that owns the window
    // (QueryFullProcessImageNameW with limited query rights); nothing when it cannot
    // be had, for example for a process of higher rights.
    virtual std::optional<Text> processImagePath(WindowHandle window) = 0;

    // ---- Messages
    virtual bool postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // Sent with a time-out, so that a hung window cannot freeze the program; 0 when it
    // did not answer.
    virtual std::intptr_t sendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    // The same with the time-out given: the window's answer once its thread has handled
    // the message, nothing when the window is gone or did not answer within `timeoutMs`.
    virtual std::optional<std::intptr_t> sendMessageWithin(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                                           std::intptr_t lParam, std::uint32_t timeoutMs) = 0;
};

}  // namespace v3
