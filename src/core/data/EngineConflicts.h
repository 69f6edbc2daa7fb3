#pragma once
// The conflict copies that sync engines leave beside a file they could not reconcile:
// "<stem>.sync-conflict-YYYYMMDD-HHMMSS-<device><ext>" (Syncthing),
// "<stem> (<who>'s conflicted copy <date>)<ext>" (Dropbox) and "<stem>-<PC name><ext>"
// (OneDrive; a PC name is up to 15 capital letters, digits and hyphens, with a letter).
#include <vector>

#include "base/Text.h"

namespace v3 {

// Whether `name` (a file name without folder) is an engine's conflict copy of the file
// named `dataFileName`. Names compare without regard to case, as Windows does.
bool isEngineConflictCopy(TextView dataFileName, TextView name);

// The engines' conflict copies of `dataPath` in its folder, by name.
std::vector<Text> findEngineConflictCopies(const Text& dataPath);

}  // namespace v3
