#pragma once
// Items that came from outside (someone else's file: an import, a data file switched to;
// or text copied elsewhere that a history folder or a direct copy made an item of) and
// would start a program, open a document or call a plug-in library run none of it until
// the user has seen exactly what and agreed. The question is kept with the item as the line
// "launch=ask" of its option text: every format, native or a plug-in's, keeps option
// text as it is, and a version that does not know the line reads it as an unknown
// option. Agreeing for good removes the line; so does editing the item, whose text the
// user then has in front of them.
#include <cstddef>

#include "base/Text.h"
#include "core/data/DataEntry.h"
#include "core/data/DataList.h"

namespace v3 {

inline constexpr char16_t LAUNCH_ASK_LINE[] = u"launch=ask";

// The text holds "$SHELL<", "$RELATE<" or "$PLUG-IN<" anywhere.
bool holdsLaunch(TextView data);

// The option text has the line (other lines, however they spell it, do not count, so a
// file cannot hide the question behind a look-alike option).
bool asksBeforeLaunch(const DataEntry& entry);
// Removes every such line.
void allowLaunches(DataEntry& entry);
// The option text without the line, as the edit dialog shows it.
Text optionsWithoutConsent(TextView options);

// Every data record of `list` that holds a launch asks before it runs, and shows the
// icon its text calls for, whatever icon the file gave it. Returns how many records hold
// a launch.
std::size_t markOutsideLaunches(DataList& list);
// The same for one record; true when it holds a launch.
bool markOutsideLaunch(DataEntry& entry);

}  // namespace v3
