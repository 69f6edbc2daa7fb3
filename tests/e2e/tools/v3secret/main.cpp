// v3secret: puts a text on the clipboard the way a password manager does, together with
// registered formats that ask clipboard tools to leave the content alone.
//
//   v3secret.exe [--empty-first | --plain-first=PLAIN] [--text-first=MS] TEXT [FORMAT[=NUMBER]]...
//
// Each FORMAT is registered by name and set beside the text with a DWORD (NUMBER, or 0);
// without any, "ExcludeClipboardContentFromMonitorProcessing" is set. Prints one JSON
// line, {"ok":true} or {"ok":false,"error":"..."}, and exits 0 or 1.
//
// --empty-first empties the clipboard in an open of its own just before (a change that
// clipboard tools are told of, with no content); --plain-first puts PLAIN there so, unmarked. --text-first sets the text before the
// marks and waits MS milliseconds between them, all in the one open, as some password
// managers do; otherwise the marks come first.
//
//   v3secret.exe --marks
//
// Tells which of the marks the clipboard holds now, with their DWORD (null when the data
// is no DWORD): {"ok":true,"marks":{"CanIncludeInClipboardHistory":0,...}}.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Mark {
    std::wstring format;
    DWORD value = 0;
};

Mark parseMark(const std::wstring& argument) {
    const std::size_t equals = argument.find(L'=');
    if (equals == std::wstring::npos) return {argument, 0};
    return {argument.substr(0, equals), static_cast<DWORD>(std::wcstoul(argument.c_str() + equals + 1, nullptr, 10))};
}

// The clipboard open for the life of the object; another program may hold it a moment.
class ClipboardScope {
public:
    ClipboardScope() {
        for (int attempt = 0; attempt < 100 && !open_; ++attempt) {
            open_ = ::OpenClipboard(nullptr) != FALSE;
            if (!open_) ::Sleep(20);
        }
    }
    ~ClipboardScope() {
        if (open_) ::CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

// Global memory with a copy of the bytes, handed to the clipboard; freed when it refuses.
bool setData(UINT format, const void* bytes, std::size_t size) {
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    std::memcpy(::GlobalLock(memory), bytes, size);
    ::GlobalUnlock(memory);
    if (::SetClipboardData(format, memory)) return true;
    ::GlobalFree(memory);
    return false;
}

int report(const char* error) {
    if (error) std::printf("{\"ok\":false,\"error\":\"%s\"}\n", error);
    else std::printf("{\"ok\":true}\n");
    return error ? 1 : 0;
}

const wchar_t* const kMarkNames[] = {
    L"ExcludeClipboardContentFromMonitorProcessing",
    L"Clipboard Viewer Ignore",
    L"CanIncludeInClipboardHistory",
    L"CanUploadToCloudClipboard",
};

int printMarks() {
    ClipboardScope clipboard;
    if (!clipboard.isOpen()) return report("the clipboard stays locked");
    std::printf("{\"ok\":true,\"marks\":{");
    const char* separator = "";
    for (const wchar_t* name : kMarkNames) {
        const UINT format = ::RegisterClipboardFormatW(name);
        if (!format || !::IsClipboardFormatAvailable(format)) continue;
        std::printf("%s\"%ls\":", separator, name);
        separator = ",";
        HANDLE data = ::GetClipboardData(format);
        const void* bytes = data ? ::GlobalLock(data) : nullptr;
        if (bytes && ::GlobalSize(data) >= sizeof(DWORD)) {
            DWORD value = 0;
            std::memcpy(&value, bytes, sizeof value);
            std::printf("%lu", static_cast<unsigned long>(value));
        } else {
            std::printf("null");
        }
        if (bytes) ::GlobalUnlock(data);
    }
    std::printf("}}\n");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const char* usage =
        "usage: v3secret.exe [--empty-first | --plain-first=PLAIN] [--text-first=MS] TEXT [FORMAT[=NUMBER]]... | --marks";
    if (argc < 2) return report(usage);
    if (std::wcscmp(argv[1], L"--marks") == 0) return printMarks();
    bool emptyFirst = false;
    const wchar_t* plainFirst = nullptr;
    int textFirstMs = -1;  // negative: the marks first
    int at = 1;
    for (; at < argc && std::wcsncmp(argv[at], L"--", 2) == 0; ++at) {
        if (std::wcscmp(argv[at], L"--empty-first") == 0) emptyFirst = true;
        else if (std::wcsncmp(argv[at], L"--plain-first=", 14) == 0) plainFirst = argv[at] + 14;
        else if (std::wcsncmp(argv[at], L"--text-first=", 13) == 0)
            textFirstMs = static_cast<int>(std::wcstol(argv[at] + 13, nullptr, 10));
        else return report(usage);
    }
    if (at >= argc) return report(usage);
    const std::wstring text = argv[at];
    std::vector<Mark> marks;
    for (int i = at + 1; i < argc; ++i) marks.push_back(parseMark(argv[i]));
    if (marks.empty()) marks.push_back({L"ExcludeClipboardContentFromMonitorProcessing", 0});

    if (emptyFirst || plainFirst) {
        ClipboardScope before;
        if (!before.isOpen()) return report("the clipboard stays locked");
        ::EmptyClipboard();
        if (plainFirst && !setData(CF_UNICODETEXT, plainFirst, (std::wcslen(plainFirst) + 1) * sizeof(wchar_t)))
            return report("the plain text could not be set");
    }
    ClipboardScope clipboard;
    if (!clipboard.isOpen()) return report("the clipboard stays locked");
    ::EmptyClipboard();
    const auto setText = [&] { return setData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)); };
    if (textFirstMs >= 0) {
        if (!setText()) return report("the text could not be set");
        ::Sleep(static_cast<DWORD>(textFirstMs));
    }
    for (const Mark& mark : marks) {
        const UINT format = ::RegisterClipboardFormatW(mark.format.c_str());
        if (!format || !setData(format, &mark.value, sizeof mark.value)) return report("a mark could not be set");
    }
    if (textFirstMs < 0 && !setText()) return report("the text could not be set");
    return report(nullptr);
}
