#pragma once
// What the notification-area icon shows and which programs are kept out of the
// clipboard capture.
#include <vector>

#include "base/Text.h"

namespace v3 {

inline constexpr char16_t TIP_STEALTHED[] = u"**** Stealthed ****";
inline constexpr char16_t TIP_DEFAULT[] = u"Vrilo3";

// The icon's tip for a copied text: its first 63 characters with tabs shown as blanks
// (a surrogate pair is never cut in half).
Text clipboardTipText(TextView clipboardText);

// True when an entry of the stealth list names the executable at `imagePath`: an entry
// with a "\" (or "/", read as "\") is compared with the full path, any other with the
// file name; both without regard to case.
bool matchesStealthList(const std::vector<Text>& stealthPrograms, TextView imagePath);

}  // namespace v3
