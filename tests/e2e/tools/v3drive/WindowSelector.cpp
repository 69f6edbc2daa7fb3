/*
 * Turns a command's arguments into a top-level window and, if asked for, a control inside it, and
 * describes windows as JSON. The main path is resolveTarget: it reads both queries once, then on
 * each poll gathers candidate windows and searches each for the wanted control. Criteria that are
 * not given match anything, and those given must all hold. Nothing is cached between calls, and a
 * returned handle is only a snapshot, since its window can be destroyed at any time.
 */
#include "WindowSelector.h"

#include "Poll.h"

namespace v3drive {

namespace {

// The inverse of handleNumber, so an hwnd printed by one command can be passed to a later one.
std::optional<HWND> readHandle(const Args& args, std::wstring_view key) {
    auto value = args.integer(key);
    if (!value) return std::nullopt;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(*value));
}

// The title comes last because reading it sends messages to the window and can wait on a hung one;
// the tests before it rule out most candidates without that cost.
bool matchesTop(HWND window, const WindowQuery& query) {
    if (query.hwnd && window != *query.hwnd) return false;
    if (query.visible >= 0 && (IsWindowVisible(window) != FALSE) != (query.visible == 1)) return false;
    if (query.className && windowClass(window) != *query.className) return false;
    if (query.pid) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != *query.pid) return false;
    }
    if (query.title || query.titleContains) {
        std::wstring title = windowText(window);
        if (query.title && title != *query.title) return false;
        if (query.titleContains && title.find(*query.titleContains) == std::wstring::npos) return false;
    }
    return true;
}

bool matchesChild(HWND window, const ChildQuery& query) {
    if (query.className && windowClass(window) != *query.className) return false;
    if (query.id && GetDlgCtrlID(window) != *query.id) return false;
    // Both sides are stripped, so child-text=Create finds a button labelled "&Create". Window
    // titles, by contrast, are compared as they are.
    if (query.text && plainLabel(windowText(window)) != plainLabel(*query.text)) return false;
    return true;
}

// Serves EnumWindows and EnumChildWindows alike; param must point to a vector of HWND. Returning
// TRUE keeps the enumeration going.
BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

WindowQuery readWindowQuery(const Args& args, int defaultVisible) {
    WindowQuery query;
    query.hwnd = readHandle(args, L"hwnd");
    query.className = args.text(L"class");
    query.title = args.text(L"title");
    query.titleContains = args.text(L"title-contains");
    if (auto pid = args.integer(L"pid")) query.pid = static_cast<DWORD>(*pid);
    // The default is turned into the argument's text form so that both take the same path: -1
    // becomes "any", 0 becomes "0", and other values "1". Any given text but "any" and "0" counts
    // as visible only.
    std::wstring visible = args.text(L"visible", defaultVisible < 0 ? L"any" : defaultVisible ? L"1" : L"0");
    query.visible = visible == L"any" ? -1 : visible == L"0" ? 0 : 1;
    // An explicit handle names a window whatever its visibility.
    if (query.hwnd && !args.has(L"visible")) query.visible = -1;
    return query;
}

ChildQuery readChildQuery(const Args& args) {
    ChildQuery query;
    query.className = args.text(L"child-class");
    if (auto id = args.integer(L"child-id")) query.id = static_cast<int>(*id);
    query.text = args.text(L"child-text");
    // The index alone does not make the query non-empty: child-index=2 without another child
    // argument still means the window itself.
    query.index = static_cast<int>(args.integer(L"child-index", 0));
    return query;
}

std::vector<HWND> findTopWindows(const WindowQuery& query) {
    std::vector<HWND> all;
    // A given handle is not searched for, so it may also name a child window, which EnumWindows
    // would not list. It must still exist and pass the other criteria.
    if (query.hwnd) {
        if (IsWindow(*query.hwnd)) all.push_back(*query.hwnd);
    } else {
        EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&all));
    }
    std::vector<HWND> matching;
    for (HWND window : all) {
        if (matchesTop(window, query)) matching.push_back(window);
    }
    return matching;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND findChild(HWND parent, const ChildQuery& query) {
    int seen = 0;
    for (HWND child : childWindows(parent)) {
        // The counter advances only for children that match, because && skips it otherwise. Index
        // 0 is the first match and index 1 the second; with fewer matches the result is null.
        if (matchesChild(child, query) && seen++ == query.index) return child;
    }
    return nullptr;
}

std::optional<Target> resolveTarget(const Args& args, Json& out, long long defaultTimeoutMs) {
    WindowQuery query = readWindowQuery(args);
    ChildQuery childQuery = readChildQuery(args);
    long long timeout = args.integer(L"timeout", defaultTimeoutMs);
    // visible= alone does not count as naming a window, so it still selects the foreground window.
    bool useForeground = query.empty();

    Target found;
    bool windowSeen = false;
    // Windows and controls are looked up anew on each poll, so a control created after its window
    // is found as well.
    bool ok = pollFor(timeout, [&] {
        std::vector<HWND> windows;
        if (useForeground) {
            if (HWND foreground = GetForegroundWindow()) windows.push_back(foreground);
        } else {
            windows = findTopWindows(query);
        }
        windowSeen = !windows.empty();
        // A window without the wanted control does not end the search; of two dialogs with the
        // same class, the one that contains the control is chosen.
        for (HWND window : windows) {
            HWND control = childQuery.empty() ? window : findChild(window, childQuery);
            if (control) {
                found = {window, control};
                return true;
            }
        }
        return false;
    });
    if (ok) return found;
    // windowSeen reflects the last poll, so the message tells a missing control from a missing
    // window.
    fail(out, windowSeen ? "no such control in the window" : useForeground ? "no foreground window" : "no such window");
    return std::nullopt;
}

std::wstring windowClass(HWND window) {
    wchar_t name[256] = {};
    int length = GetClassNameW(window, name, 256);
    // A failed call returns length 0 and gives an empty string.
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    // WM_GETTEXT counts the terminating null in its buffer size, hence one character more than the
    // reported length.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             2000, &copied)) {
        return {};
    }
    // The text can change between the two messages, and the reported length may exceed the real
    // one, so the smaller number is kept. With a length of 5 and only 3 characters copied, the
    // result has 3 and no trailing nulls.
    text.resize(copied < length ? copied : length);
    return text;
}

std::int64_t handleNumber(HWND window) { return static_cast<std::int64_t>(reinterpret_cast<INT_PTR>(window)); }

Json rectJson(const RECT& rect) {
    return Json::array()
        .push(Json::number(rect.left))
        .push(Json::number(rect.top))
        .push(Json::number(rect.right))
        .push(Json::number(rect.bottom));
}

Json describeWindow(HWND window) {
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(window, &pid);
    RECT rect = {};
    GetWindowRect(window, &rect);
    Json json = Json::object();
    json.set("hwnd", handleNumber(window))
        .set("class", windowClass(window))
        .set("title", windowText(window))
        .set("pid", pid)
        .set("tid", tid)
        .set("visible", IsWindowVisible(window) != FALSE)
        .set("enabled", IsWindowEnabled(window) != FALSE)
        .set("rect", rectJson(rect));
    // Only child windows have a control id; for others the owner is reported instead, as 0 when
    // there is none.
    if (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) {
        json.set("id", GetDlgCtrlID(window));
    } else {
        json.set("owner", handleNumber(GetWindow(window, GW_OWNER)));
    }
    return json;
}

// "&Create\tCtrl+N" becomes "Create", and "A && B" becomes "A & B". Everything from the first tab
// on is dropped, and so is a lone "&" at the end.
std::wstring plainLabel(std::wstring_view label) {
    std::wstring plain;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == L'\t') break;
        if (label[i] == L'&') {  // the character after it is taken literally: "&&" is "&"
            ++i;
            if (i >= label.size()) break;
        }
        plain += label[i];
    }
    return plain;
}

}  // namespace v3drive
