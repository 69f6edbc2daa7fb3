// v3tsv.dll: the data plug-in of tab-separated values for spreadsheets (.tsv).
// Everything but the format is shared by our data plug-ins (dataplugin/).
#include "dataplugin/Exports.h"
#include "v3tsv/TsvFormat.h"

V3_DATA_PLUGIN_EXPORTS(v3tsv::tsvFormat())
