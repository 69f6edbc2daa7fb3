#pragma once
// A portable copy runs the libraries of its own folders: in a folder that other users may
// write, any of them could put a library there that runs as this user.
#include <vector>

#include "base/Text.h"
#include "platform/System.h"

namespace v3 {

// The program folder and its "rw_plugin" and "plugin" folders that accounts other than
// the user, SYSTEM and the Administrators may write, in that order.
std::vector<Text> portableFoldersOpenToOthers(System& system, const Text& appPath);

}  // namespace v3
