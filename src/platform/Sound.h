#pragma once
// Sound files played for stock mode and the settings dialog, and the system's
// asterisk sound. Playing is asynchronous and best effort: a file that cannot be
// played is silence.
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Sound {
public:
    virtual ~Sound() = default;

    // Starts playing a wave file (PlaySoundW with SND_FILENAME | SND_ASYNC | SND_NODEFAULT)
    // and returns at once. False when playing could not be started (missing or unreadable
    // file); callers stay silent about it.
    virtual bool playFile(const Text& path) = 0;

    // The system asterisk sound, asynchronous.
    virtual void playSystemAsterisk() = 0;
};

}  // namespace v3
