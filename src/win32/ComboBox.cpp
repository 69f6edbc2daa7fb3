#include "win32/ComboBox.h"

#include <algorithm>
#include <string>

#include "win32/Guards.h"
#include "win32/WideText.h"

namespace v3::win32 {

int addComboString(HWND combo, const Text& text) {
    return static_cast<int>(::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(text).c_str())));
}

void fitDroppedWidth(HWND combo) {
    if (!combo) return;
    WindowDC dc(combo);
    if (!dc) return;
    SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(combo, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length <= 0) continue;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const auto copied =
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        if (copied <= 0) continue;
        SIZE extent{};
        if (::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(copied), &extent))
            widest = std::max(widest, extent.cx);
    }
    // Room for the list's own frame and item margins, and for a scroll bar when the list scrolls.
    const int margins = 4 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    RECT box{};
    ::GetWindowRect(combo, &box);
    RECT workArea{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const LONG width = std::min(std::max(widest + margins, box.right - box.left), workArea.right - workArea.left);
    ::SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

}  // namespace v3::win32
