/*
 * Resolves a sound setting against the program folder and hands the result to the platform's
 * player, which is not called for an empty path.
 */
#include "core/features/SoundFile.h"

#include "platform/Platform.h"

namespace v3 {

namespace {

bool isAbsolutePath(const Text& path) {
    // Only the colon is tested, so "C:a.wav" also counts as absolute and gets no folder.
    const bool hasDrive = path.size() >= 2 && path[1] == u':';
    const bool rooted = !path.empty() && (path[0] == u'\\' || path[0] == u'/');
    return hasDrive || rooted;
}

}  // namespace

Text soundFilePath(const Text& appPath, const Text& setting) {
    if (setting.empty() || isAbsolutePath(setting)) return setting;
    return appPath + setting;
}

void playSoundSetting(Platform& platform, const Text& appPath, const Text& setting) {
    const Text path = soundFilePath(appPath, setting);
    if (!path.empty()) platform.sound().playFile(path);
}

}  // namespace v3
