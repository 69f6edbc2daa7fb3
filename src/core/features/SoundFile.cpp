/*
 * Resolves a sound setting to a path, then plays that.
 */
#include "core/features/SoundFile.h"

#include "core/io/FileIO.h"
#include "platform/Platform.h"

namespace v3 {

Text soundFilePath(const Text& appPath, const Text& setting) {
    // Empty must bypass the join, because playSoundSetting recognises silence by an empty path.
    return setting.empty() ? setting : pathInFolder(appPath, setting);
}

void playSoundSetting(Platform& platform, const Text& appPath, const Text& setting) {
    const Text path = soundFilePath(appPath, setting);
    if (!path.empty()) platform.sound().playFile(path);
}

}  // namespace v3
