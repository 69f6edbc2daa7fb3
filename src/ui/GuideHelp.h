#pragma once
// F1 in a dialog: the user's guide opens at the dialog's page, or the user is told why not.
#include <windows.h>

#include "base/Text.h"

namespace v3 {
class CInit;
class Platform;
}  // namespace v3

namespace v3::ui {

// Always true: F1 is answered either way.
bool showGuidePage(Platform& platform, const CInit& init, HWND owner, const Text& page);

}  // namespace v3::ui
