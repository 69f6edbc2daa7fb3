/*
 * Cuts the program folder off the front of a chosen path.
 */
#include "core/settings/SoundPath.h"

namespace v3 {

Text soundPathForSetting(const Text& chosen, const Text& appPath) {
    // A path no longer than the folder stays whole, so the result of a cut is never empty.
    if (appPath.empty() || chosen.size() <= appPath.size()) return chosen;
    if (asciiLower(TextView(chosen).substr(0, appPath.size())) != asciiLower(appPath)) return chosen;
    return chosen.substr(appPath.size());
}

}  // namespace v3
