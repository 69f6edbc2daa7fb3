#pragma once
// The filters of the file dialogs from the string tables' "name|pattern|name|pattern||" texts.
#include <vector>

#include "base/Text.h"
#include "platform/Dialogs.h"

namespace v3::ui {

std::vector<FileFilter> filtersOf(const Text& filterString);

}  // namespace v3::ui
