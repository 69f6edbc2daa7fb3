// The clipboard's Unicode text.
#include "Command.h"
#include "Poll.h"

#include <cstring>

namespace v3drive {
namespace {

// Open clipboard for the life of the object; another program may hold it for a moment.
class OpenClipboardScope {
public:
    // Retries until the timeout; if it runs out, open_ stays false and the caller must check
    // isOpen before it touches the clipboard.
    explicit OpenClipboardScope(long long timeoutMs) {
        open_ = pollFor(timeoutMs, [] { return OpenClipboard(nullptr) != FALSE; });
    }
    ~OpenClipboardScope() {
        // Closes only what was opened here, on every return path, so a failed command does not
        // keep other programs locked out.
        if (open_) CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

bool clipboardGet(const Args& args, Json& out) {
    OpenClipboardScope clipboard(args.integer(L"timeout", 2000));
    if (!clipboard.isOpen()) return fail(out, "the clipboard stays locked");
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) {
        // Null sets a clipboard without text apart from one that holds an empty text.
        out.set("text", Json::null());
        return true;
    }
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    out.set("text", text ? std::wstring_view(text) : std::wstring_view());
    // The pointer is valid only while the memory is locked, so the unlock follows its last use.
    if (text) GlobalUnlock(data);
    return true;
}

bool clipboardSet(const Args& args, Json& out) {
    auto text = args.text(L"text");
    OpenClipboardScope clipboard(args.integer(L"timeout", 2000));
    if (!clipboard.isOpen()) return fail(out, "the clipboard stays locked");
    EmptyClipboard();
    if (!text) return true;  // without text= the clipboard is just emptied
    // Room for the closing null that CF_UNICODETEXT requires: "ab" takes 3 characters, 6 bytes.
    std::size_t bytes = (text->size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return fail(out, "GlobalAlloc failed");
    std::memcpy(GlobalLock(memory), text->c_str(), bytes);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        // After a failed call the memory still belongs to this program and must be freed here.
        GlobalFree(memory);
        return fail(out, "SetClipboardData failed");
    }
    return true;  // the clipboard owns the memory now
}

// Its constructor adds both commands to the shared table during static initialisation, before main
// looks them up.
const CommandRegistrar registrar{
    {"clipboard-get", "[timeout=2000]: the clipboard's text (null when it holds none)", clipboardGet},
    {"clipboard-set", "[text=...] [timeout=2000]: put text on the clipboard (empties it without text=)", clipboardSet},
};

}  // namespace
}  // namespace v3drive
