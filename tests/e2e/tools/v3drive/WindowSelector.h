// Finding windows by the arguments every window command shares:
//   top level: hwnd= class= title= title-contains= pid= visible=(1|0|any)
//   a control inside it: child-class= child-id= child-text= child-index=
#pragma once

#include "Command.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace v3drive {

struct WindowQuery {
    std::optional<HWND> hwnd;
    std::optional<std::wstring> className;
    std::optional<std::wstring> title;
    std::optional<std::wstring> titleContains;
    std::optional<DWORD> pid;
    int visible = 1;  // 1 visible only, 0 hidden only, -1 either

    bool empty() const { return !hwnd && !className && !title && !titleContains && !pid; }
};

struct ChildQuery {
    std::optional<std::wstring> className;
    std::optional<int> id;
    std::optional<std::wstring> text;
    int index = 0;

    bool empty() const { return !className && !id && !text; }
};

// `defaultVisible` applies when visible= is not given.
WindowQuery readWindowQuery(const Args& args, int defaultVisible = 1);
ChildQuery readChildQuery(const Args& args);

std::vector<HWND> findTopWindows(const WindowQuery& query);
HWND findChild(HWND parent, const ChildQuery& query);
std::vector<HWND> childWindows(HWND parent);

struct Target {
    HWND window = nullptr;   // the top-level window
    HWND control = nullptr;  // the child named by the child query, else the window itself
};

// Resolves the window (and control) named by the arguments, polling up to timeout= ms
// (default `defaultTimeoutMs`). With no window arguments the foreground window is meant.
// On failure fills `out` with an error and returns nullopt.
std::optional<Target> resolveTarget(const Args& args, Json& out, long long defaultTimeoutMs);

std::wstring windowClass(HWND window);
std::wstring windowText(HWND window);  // WM_GETTEXT with a time-out, safe for hung windows
Json describeWindow(HWND window);
Json rectJson(const RECT& rect);
std::int64_t handleNumber(HWND window);

// Menu mnemonics and accelerator tabs do not count when texts are compared: "&Create" is "Create".
std::wstring plainLabel(std::wstring_view label);

}  // namespace v3drive
