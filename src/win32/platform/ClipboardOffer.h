#pragma once
// Text put on the clipboard without its data (delayed rendering): the system asks this
// object's window for the data the moment a program reads it. So a paste learns when its
// target has read the text, and the next change of the clipboard need not guess. It lives
// on the user-interface thread, whose messages answer the requests.
#include <windows.h>

#include <optional>

#include "base/Text.h"
#include "win32/Handles.h"
#include "win32/Window.h"

namespace v3::win32 {

// Global memory holding the text and its terminating zero, as CF_UNICODETEXT wants it;
// null when the memory cannot be had.
GlobalMemory unicodeTextBlock(const Text& text);

class ClipboardOffer : private Window {
public:
    ClipboardOffer() = default;
    // Destroys the window with its handlers still called: the system then asks for a text
    // that still waits (WM_RENDERALLFORMATS), which so outlives the program.
    ~ClipboardOffer() override;

    // Created on first use, on the calling thread; null when it cannot be made.
    HWND window();
    // While the clipboard is open with window(): empties it and offers the text.
    bool offer(const Text& text);
    // True while the text offered last waits for another program to read it and the
    // clipboard still holds it.
    bool waiting() const;
    // While open with window(): hands the text that still waits over now.
    bool handOver();

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sets the data of the offered text, which is then no longer ours to hand out.
    bool render();
    // Whether the request now comes from this program itself: one of its windows holds
    // the clipboard open (our own read of an old clipboard, the change reader).
    static bool requestedByThisProgram();

    std::optional<Text> text_;  // offered and not yet handed over
    bool waiting_ = false;      // no other program has asked for it yet
};

}  // namespace v3::win32
