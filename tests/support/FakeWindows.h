#pragma once
// A desktop made of maps: tests set the foreground, threads, carets and monitors, and
// read back every call the core made, in order, as "name arg arg ..." lines.
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Windows.h"

namespace v3::test {

class FakeWindows : public Windows {
public:
    struct Message {
        WindowHandle window;
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        // Compares all four members, so a test can hold `posted` or `sent` against a whole
        // expected message.
        friend bool operator==(const Message&, const Message&) = default;
    };

    // ---- The scripted desktop
    WindowHandle foreground = 0;
    bool refuseForeground = false;  // setForegroundWindow fails and changes nothing
    ThreadId ownThread = 1;
    std::map<WindowHandle, ThreadId> threads;      // window -> creating thread
    std::map<ThreadId, WindowHandle> threadFocus;  // the focus in each thread's queue
    std::map<ThreadId, GuiThreadInfo> guiInfo;     // threads that answer GetGUIThreadInfo
    std::map<ThreadId, Point> carets;              // GetCaretPos seen while attached to the thread
    std::map<WindowHandle, Rect> accessibleCarets;
    std::map<WindowHandle, Point> clientOrigins;  // client (0,0) in screen coordinates
    std::uint32_t lockTimeout = 200000;
    Point cursor;
    std::map<WindowHandle, Rect> rects;
    std::optional<Rect> desktop = Rect{0, 0, 1920, 1080};
    std::vector<Rect> monitors{Rect{0, 0, 1920, 1080}};
    std::optional<Rect> workAreaRect;  // nothing: as if it could not be read
    ScreenMetrics metrics{1920, 1037, 1920, 1080};
    int dpi = 96;
    std::map<Text, WindowHandle> topLevelByClass;
    std::map<std::pair<WindowHandle, Text>, WindowHandle> childByClass;
    std::map<WindowHandle, Text> captions;
    std::map<WindowHandle, Text> classNames;
    // Windows whose thread never answers a sent message (a hung program).
    std::set<WindowHandle> hung;
    // Called for each message posted or sent (`sent` true) to a window that answers.
    std::function<void(const Message&, bool sent)> onMessage;
    std::map<WindowHandle, Text> processPaths;

    // ---- What the core did
    std::vector<std::string> calls;
    std::vector<Message> posted;
    std::vector<Message> sent;
    // A pair keeps the order of the call: attaching (1, 7) is undone by detaching (1, 7), not (7,
    // 1).
    std::set<std::pair<ThreadId, ThreadId>> attached;  // currently attached pairs

    // The calls whose name is one of `names`, in order.
    std::vector<std::string> callsNamed(std::initializer_list<std::string_view> names) const {
        std::vector<std::string> result;
        for (const auto& call : calls) {
            // The whole first word must match, so "setFocus" does not pick up "setForegroundWindow
            // 5". A call without arguments has no space; find then gives npos and substr keeps the
            // full line.
            const std::string_view name = std::string_view(call).substr(0, call.find(' '));
            for (auto wanted : names)
                if (name == wanted) result.push_back(call);
        }
        return result;
    }

    WindowHandle foregroundWindow() override {
        log("foregroundWindow");
        return foreground;
    }
    bool setForegroundWindow(WindowHandle window) override {
        log("setForegroundWindow", window);
        if (refuseForeground || !window) return false;
        foreground = window;
        return true;
    }
    ThreadId windowThread(WindowHandle window) override {
        log("windowThread", window);
        auto it = threads.find(window);
        return it == threads.end() ? 0 : it->second;
    }
    ThreadId currentThread() override { return ownThread; }
    bool attachThreadInput(ThreadId from, ThreadId to, bool attach) override {
        log("attachThreadInput", from, to, attach ? 1 : 0);
        if (!from || !to || from == to) return false;
        if (attach) attached.insert({from, to});
        else attached.erase({from, to});
        return true;
    }
    WindowHandle focusedWindow() override {
        log("focusedWindow");
        const ThreadId queue = sharedQueue();
        auto it = threadFocus.find(queue);
        return it == threadFocus.end() ? 0 : it->second;
    }
    WindowHandle setFocus(WindowHandle window) override {
        log("setFocus", window);
        const ThreadId queue = sharedQueue();
        const WindowHandle previous = threadFocus[queue];
        threadFocus[queue] = window;
        return previous;
    }
    std::optional<GuiThreadInfo> guiThreadInfo(ThreadId thread) override {
        log("guiThreadInfo", thread);
        auto it = guiInfo.find(thread);
        if (it == guiInfo.end()) return std::nullopt;
        return it->second;
    }
    std::optional<Point> caretPosition() override {
        log("caretPosition");
        auto it = carets.find(sharedQueue());
        if (it == carets.end()) return std::nullopt;
        return it->second;
    }
    std::optional<Rect> accessibleCaret(WindowHandle window) override {
        log("accessibleCaret", window);
        auto it = accessibleCarets.find(window);
        if (it == accessibleCarets.end()) return std::nullopt;
        return it->second;
    }
    Point clientToScreen(WindowHandle window, Point point) override {
        log("clientToScreen", window, point.x, point.y);
        auto it = clientOrigins.find(window);
        if (it == clientOrigins.end()) return point;
        return {point.x + it->second.x, point.y + it->second.y};
    }
    std::uint32_t foregroundLockTimeout() override {
        log("foregroundLockTimeout");
        return lockTimeout;
    }
    void setForegroundLockTimeout(std::uint32_t ms) override {
        log("setForegroundLockTimeout", ms);
        lockTimeout = ms;
    }
    Point cursorPosition() override {
        log("cursorPosition");
        return cursor;
    }
    std::optional<Rect> windowRect(WindowHandle window) override {
        log("windowRect", window);
        auto it = rects.find(window);
        if (it == rects.end()) return std::nullopt;
        return it->second;
    }
    std::optional<Rect> desktopRect() override {
        log("desktopRect");
        return desktop;
    }
    int monitorCount() override {
        log("monitorCount");
        return static_cast<int>(monitors.size());
    }
    std::vector<Rect> monitorRects() override {
        log("monitorRects");
        return monitors;
    }
    std::optional<Rect> workArea(Point) override { return workAreaRect; }
    ScreenMetrics screenMetrics() override {
        log("screenMetrics");
        return metrics;
    }
    int monitorDpi(Point point) override {
        log("monitorDpi", point.x, point.y);
        return dpi;
    }
    WindowHandle findWindow(const Text& className) override {
        log("findWindow", className);
        auto it = topLevelByClass.find(className);
        return it == topLevelByClass.end() ? 0 : it->second;
    }
    WindowHandle findChildWindow(WindowHandle parent, const Text& className) override {
        log("findChildWindow", parent, className);
        auto it = childByClass.find({parent, className});
        return it == childByClass.end() ? 0 : it->second;
    }
    bool isWindow(WindowHandle window) override {
        log("isWindow", window);
        return window != 0 && (threads.count(window) || rects.count(window) || captions.count(window));
    }
    Text windowText(WindowHandle window) override {
        log("windowText", window);
        auto it = captions.find(window);
        return it == captions.end() ? Text() : it->second;
    }
    Text windowClassName(WindowHandle window) override {
        log("windowClassName", window);
        auto it = classNames.find(window);
        return it == classNames.end() ? Text() : it->second;
    }
    std::optional<Text> processImagePath(WindowHandle window) override {
        log("processImagePath", window);
        auto it = processPaths.find(window);
        if (it == processPaths.end()) return std::nullopt;
        return it->second;
    }
    bool postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        log("postMessage", window, message, wParam, lParam);
        posted.push_back({window, message, wParam, lParam});
        if (window != 0 && onMessage) onMessage(posted.back(), false);
        return window != 0;
    }
    std::intptr_t sendMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return sendMessageWithin(window, message, wParam, lParam, 2000).value_or(0);
    }
    std::optional<std::intptr_t> sendMessageWithin(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                                   std::intptr_t lParam, std::uint32_t timeoutMs) override {
        log("sendMessage", window, message, wParam, lParam);
        (void)timeoutMs;
        sent.push_back({window, message, wParam, lParam});
        if (window == 0 || hung.count(window)) return std::nullopt;
        if (onMessage) onMessage(sent.back(), true);
        return 0;
    }

private:
    // The queue whose focus and caret GetFocus/GetCaretPos see: the attached thread's.
    ThreadId sharedQueue() const {
        // With own thread 1, both (1, 7) and (7, 1) lead to queue 7. When several pairs hold the
        // own thread, the first in the set's sorted order decides.
        for (const auto& [from, to] : attached) {
            if (from == ownThread) return to;
            if (to == ownThread) return from;
        }
        return ownThread;
    }

    // The plain overload wins over the template for a Text, which to_string could not take.
    static std::string text(const Text& value) { return toUtf8(value); }
    template <typename T>
    static std::string text(T value) {
        return std::to_string(value);
    }
    template <typename... Args>
    void log(const char* name, Args... args) {
        // The fold puts a space before each argument, left to right: log("windowRect", 5) gives
        // "windowRect 5", and a call without arguments leaves the bare name.
        std::string line = name;
        ((line += ' ', line += text(args)), ...);
        calls.push_back(std::move(line));
    }
};

}  // namespace v3::test
