#pragma once
// The file types of the open dialogs that read data files: the native format first, then
// one per discovered data plug-in, in discovery order.
#include <vector>

#include "base/Text.h"
#include "core/data/DataPlugins.h"
#include "platform/Dialogs.h"

namespace v3 {

class System;

std::vector<FileFilter> dataFileFilters(System& system, const std::vector<PluginInfo>& plugins);
// The same for a dialog that opens a file, with "All Files (*.*)" last: a data file may be
// named otherwise (a backup, a synced copy); its format is then told by its extension.
std::vector<FileFilter> openFileFilters(System& system, const std::vector<PluginInfo>& plugins);
// The format name of a chosen filter: index 1 (or anything out of range) is the native
// format, 2 and on count the plug-ins from the first.
Text formatOfFilter(const std::vector<PluginInfo>& plugins, int filterIndex);

// A file to export into and the format to write it in.
struct ExportTarget {
    Text path;
    Text format;
};

// The format of a file dialog's choice: a plug-in's file type chosen gives its format;
// the native type gives the format of the first plug-in whose extension the typed name
// ends in (".v3json", any case: the native reader would refuse such a name), else the
// native format.
Text formatOfChoice(const std::vector<PluginInfo>& plugins, int filterIndex, const Text& path);

// The name to write a plug-in's file type under: the save dialog adds its default
// extension ".v3d" to a name typed without one, whichever type is chosen, so a name that
// ends in ".v3d" while a plug-in's type (filter index 2 and on) is chosen gets the
// plug-in's extension instead. Any other name stays as typed.
Text exportPathOf(const std::vector<PluginInfo>& plugins, int filterIndex, const Text& path);

}  // namespace v3
