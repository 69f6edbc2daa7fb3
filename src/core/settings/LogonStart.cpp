/*
 * The entry is compared with a command built from the current module path, so applying the choice
 * after the program has moved rewrites it.
 */
#include "core/settings/LogonStart.h"

#include "platform/System.h"

namespace v3 {

Text logonStartCommandFor(const Text& modulePath) { return u"\"" + modulePath + u"\""; }

bool logonStartRegistered(System& system) { return system.logonStartCommand(LOGON_START_NAME).has_value(); }

bool applyLogonStart(System& system, bool wanted) {
    const auto current = system.logonStartCommand(LOGON_START_NAME);
    // With no entry there is nothing to remove, which counts as success.
    if (!wanted) return !current || system.setLogonStartCommand(LOGON_START_NAME, Text());
    const Text command = logonStartCommandFor(system.modulePath());
    if (current && *current == command) return true;
    return system.setLogonStartCommand(LOGON_START_NAME, command);
}

}  // namespace v3
