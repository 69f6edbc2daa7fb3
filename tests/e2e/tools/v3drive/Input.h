// Synthesised keyboard and mouse input through SendInput.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace v3drive {

// One key combination such as "alt+x", "ctrl+shift+f5", "down", "vk:0x41".
struct KeyCombo {
    std::vector<WORD> modifiers;  // pressed in this order, released in reverse
    WORD key = 0;
};

// Parses a combination; nullopt names an unknown key.
std::optional<KeyCombo> parseCombo(std::wstring_view text);

bool sendCombo(const KeyCombo& combo);
// Reads the keyboard map now, before a timed key: under Wine the first key translation of a
// process reads the X keyboard map, about 45 ms that no figure of the program may include.
void loadKeyboardMap();
// Presses (or releases) the keys of a combination and leaves them so: "hold shift" keeps Shift
// down for a program that looks at the key state when it starts.
bool sendKeyState(const KeyCombo& combo, bool up);
// Types text as Unicode key events; "\n" becomes Return.
bool sendText(std::wstring_view text);

enum class MouseButton { Left, Right, Middle };
std::optional<MouseButton> parseButton(std::wstring_view name);
bool clickAt(POINT screenPoint, MouseButton button, bool doubleClick);
// The pieces of a drag: the pointer to a point, the left button down or up, the wheel.
bool mouseMoveTo(POINT screenPoint);
// Moves the pointer to `to` and waits until the system has it there for a few polls in a
// row: on a loaded desktop a motion of the X pointer from before the move may still come
// in and put the pointer back where it was. `corrections` counts the moves made again.
bool settlePointerAt(POINT to, int& corrections);
bool leftButton(bool up);
bool wheelTurn(int delta);

// Waits until the process owning the foreground window has handled its pending input.
void waitForegroundIdle(DWORD timeoutMs);

}  // namespace v3drive
