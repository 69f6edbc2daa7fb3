/*
 * Plays sound files through a winmm function looked up at run time, and the asterisk sound through
 * MessageBeep.
 */
#include "win32/platform/Win32Sound.h"

#include <windows.h>
#include <mmsystem.h>

#include "win32/WideText.h"

namespace v3::win32 {

bool Win32Sound::playFile(const Text& path) {
    if (path.empty()) return false;
    const auto playSound = multimedia_.function<BOOL WINAPI(LPCWSTR, HMODULE, DWORD)>("PlaySoundW");
    // Returns while the sound still plays; SND_NODEFAULT keeps a missing file silent.
    return playSound && playSound(toWide(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void Win32Sound::playSystemAsterisk() { ::MessageBeep(MB_ICONASTERISK); }

}  // namespace v3::win32
