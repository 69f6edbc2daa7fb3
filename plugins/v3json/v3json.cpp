// v3json.dll: the data plug-in of the "Vrilo3 JSON" format (.v3json).
// Everything but the format is shared by our data plug-ins (dataplugin/).
#include "dataplugin/Exports.h"
#include "v3json/JsonFormat.h"

V3_DATA_PLUGIN_EXPORTS(v3json::jsonFormat())
