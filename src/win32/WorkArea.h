#pragma once
// Where windows may go on a monitor: its work area (the monitor less the taskbar and docked
// bars), and a window's place centred and kept inside it.
#include <windows.h>

#include <optional>

namespace v3::win32 {

// The work area of the monitor nearest to the point; nothing when it cannot be read.
std::optional<RECT> workAreaAt(POINT point) noexcept;
// The work area of the monitor that holds most of the window.
std::optional<RECT> workAreaOf(HWND window) noexcept;

// A window of `size` centred on `work`; one larger than the work area starts at its top
// left corner, so that its caption and first controls can be reached.
POINT centredIn(const RECT& work, SIZE size) noexcept;

// The client size a dialog's controls need: their extent from the client's top left plus the
// templates' margin of 7 dialog units. A template taller than the screen is cut to the screen
// when the system creates it, while its controls stand where the template put them: this
// size is the template's, not the cut window's.
SIZE dialogContentSize(HWND dialog) noexcept;

// The DPI of the window's monitor (96 when unknown), and a 96-DPI length in its pixels and back.
int dpiOf(HWND window) noexcept;
int toWindowPixels(HWND window, int length96) noexcept;
int toBasePixels(HWND window, int pixels) noexcept;

}  // namespace v3::win32
