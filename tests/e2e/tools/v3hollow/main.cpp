// v3hollow.dll: a data plug-in that lies. Format "Hollow" (.hollow): reading any file that
// exists gives the same small tree (a history folder, so that copies are recorded), and
// writing reports success without writing a byte. The end-to-end tests put it into the
// program's rw_plugin folder to see that a writer is not believed blindly.
#include <windows.h>

#include "vrilo3_data_plugin.h"

#define EXPORT extern "C" __declspec(dllexport)

namespace {

const wchar_t kHistoryTitle[] = L"History";
const wchar_t kHistoryOptions[] = L"number=no";
const wchar_t kItemTitle[] = L"kept";
const wchar_t kItemData[] = L"kept text";

Vrilo3DataRecord g_records[2];
Vrilo3DataList g_list;

Vrilo3DataText text(const wchar_t* chars) {
    return {reinterpret_cast<const Vrilo3Char*>(chars), static_cast<uint32_t>(lstrlenW(chars))};
}

void copyName(const wchar_t* name, Vrilo3Char* buffer, int32_t size) {
    int32_t i = 0;
    if (size <= 0) return;
    for (; name[i] && i < size - 1; ++i) buffer[i] = static_cast<Vrilo3Char>(name[i]);
    buffer[i] = 0;
}

}  // namespace

EXPORT int32_t VRILO3_PLUGIN_CALL isUnicode() { return 1; }
EXPORT void VRILO3_PLUGIN_CALL getFormatName(Vrilo3Char* buffer, int32_t size) { copyName(L"Hollow", buffer, size); }
EXPORT void VRILO3_PLUGIN_CALL getExtension(Vrilo3Char* buffer, int32_t size) { copyName(L"hollow", buffer, size); }
EXPORT void VRILO3_PLUGIN_CALL initDLL() {}
EXPORT void VRILO3_PLUGIN_CALL endDLL() {}

EXPORT const Vrilo3DataList* VRILO3_PLUGIN_CALL readDataFile(const Vrilo3Char* path, intptr_t) {
    if (GetFileAttributesW(reinterpret_cast<const wchar_t*>(path)) == INVALID_FILE_ATTRIBUTES) return nullptr;
    g_records[0] = {VRILO3_KIND_HISTORY,   0, 1, -1, 1700000000, 1700000000, text(kHistoryTitle), {},
                    text(kHistoryOptions), {}};
    g_records[1] = {VRILO3_KIND_PERMANENT, 0, 2, -1, 1700000000, 1700000000, text(kItemTitle), text(kItemData), {}, {}};
    g_list = {sizeof g_list, VRILO3_DATA_LIST_VERSION, sizeof(Vrilo3DataRecord), 2, g_records, {}};
    return &g_list;
}

// Success, and nothing written.
EXPORT int32_t VRILO3_PLUGIN_CALL writeDataFile(const Vrilo3Char*, const Vrilo3DataList*) { return 1; }
