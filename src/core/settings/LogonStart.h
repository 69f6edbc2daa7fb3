#pragma once
// "Start with Windows": the per-user sign-in entry that starts this program.
#include "base/Text.h"

namespace v3 {

class System;

inline constexpr char16_t LOGON_START_NAME[] = u"Vrilo3 SE";

// The entry's command line: the program's full path, quoted for the blanks it may hold.
Text logonStartCommandFor(const Text& modulePath);

// True when an entry of ours exists, whatever program it names.
bool logonStartRegistered(System& system);

// Makes the entry follow the user's choice: written (with this program's path) when
// wanted, removed when not. An entry already as wanted is left alone, so nothing is
// written for a user who did not tick the box. False when the system refused.
bool applyLogonStart(System& system, bool wanted);

}  // namespace v3
