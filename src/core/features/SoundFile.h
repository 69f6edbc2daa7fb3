#pragma once
// Sound settings name wave files; a relative name refers to the program folder, so a
// portable installation keeps working wherever it is copied.
#include "base/Text.h"

namespace v3 {

class Platform;

// The path to play for a sound setting: empty stays empty (no sound); an absolute path
// ("C:\...", "\\server\...", "\...") is kept; anything else is put after `appPath`
// (the program folder, with its trailing backslash).
Text soundFilePath(const Text& appPath, const Text& setting);

// Plays the sound of a setting asynchronously, when it names one; a file that cannot be
// played is silence.
void playSoundSetting(Platform& platform, const Text& appPath, const Text& setting);

}  // namespace v3
