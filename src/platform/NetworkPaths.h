#pragma once
// What the form of a Windows path says about where it lies.
#include <optional>

#include "base/Text.h"

namespace v3 {

// True for "\\server\share\..." and "\\?\UNC\...", false for the "\\?\" and "\\.\" forms of
// local paths and for paths with no drive; nothing for a drive path ("C:\..."), whose drive
// only the system can tell.
std::optional<bool> isNetworkPathByForm(TextView path);

}  // namespace v3
