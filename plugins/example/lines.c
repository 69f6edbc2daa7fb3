/* lines.dll: the smallest complete data plug-in, the example of docs/PLUGINS.md. Its
 * format "Lines" (.lines) is a UTF-16 LE text file with one data item per line at the top
 * level; reading makes each line an item named after it, writing writes the data of every
 * data item, one per line (line breaks inside a text become spaces). Built with the
 * program to show that it compiles; not installed. */
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include "vrilo3_data_plugin.h"

#define EXPORT __declspec(dllexport)

/* What readDataFile returned, freed by endDLL. */
static Vrilo3DataList g_list;
static Vrilo3DataRecord* g_records;
static Vrilo3Char* g_text;

static void copyName(const wchar_t* name, Vrilo3Char* buffer, int32_t size) {
    int32_t i = 0;
    if (size <= 0) return;
    for (; name[i] && i < size - 1; ++i) buffer[i] = (Vrilo3Char)name[i];
    buffer[i] = 0;
}

EXPORT int32_t VRILO3_PLUGIN_CALL isUnicode(void) { return 1; }
EXPORT void VRILO3_PLUGIN_CALL getFormatName(Vrilo3Char* buffer, int32_t size) { copyName(L"Lines", buffer, size); }
EXPORT void VRILO3_PLUGIN_CALL getExtension(Vrilo3Char* buffer, int32_t size) { copyName(L"lines", buffer, size); }

EXPORT void VRILO3_PLUGIN_CALL endDLL(void) {
    free(g_records);
    free(g_text);
    g_records = NULL;
    g_text = NULL;
    memset(&g_list, 0, sizeof g_list);
}

EXPORT void VRILO3_PLUGIN_CALL initDLL(void) { endDLL(); }

EXPORT const Vrilo3DataList* VRILO3_PLUGIN_CALL readDataFile(const Vrilo3Char* path, intptr_t reserved) {
    HANDLE file = CreateFileW((const wchar_t*)path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    LARGE_INTEGER size;
    DWORD got = 0, units, i, start, count = 0;
    (void)reserved;
    if (file == INVALID_HANDLE_VALUE) return NULL;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > 64 * 1024 * 1024) {
        CloseHandle(file);
        return NULL;
    }
    units = (DWORD)(size.QuadPart / 2);
    g_text = (Vrilo3Char*)malloc((units + 1) * sizeof(Vrilo3Char));
    g_records = (Vrilo3DataRecord*)calloc(units + 1, sizeof(Vrilo3DataRecord)); /* at most one item per unit */
    if (!g_text || !g_records || !ReadFile(file, g_text, units * 2, &got, NULL) || got != units * 2) {
        CloseHandle(file);
        endDLL();
        return NULL;
    }
    CloseHandle(file);
    start = (units > 0 && g_text[0] == 0xFEFF) ? 1 : 0; /* a byte-order mark */
    for (i = start; i <= units; ++i) {
        if (i < units && g_text[i] != L'\n') continue;
        {
            DWORD end = (i > start && g_text[i - 1] == L'\r') ? i - 1 : i;
            if (end > start) {
                Vrilo3DataRecord* record = &g_records[count++];
                record->kind = VRILO3_KIND_PERMANENT;
                record->icon = -1; /* no macro */
                record->id = (int32_t)count;
                record->parentId = -1;
                record->created = record->modified = 0; /* unknown: the program stamps the time */
                record->title.chars = record->data.chars = g_text + start;
                record->title.length = record->data.length = end - start;
            }
        }
        start = i + 1;
    }
    g_list.structSize = sizeof g_list;
    g_list.version = VRILO3_DATA_LIST_VERSION;
    g_list.recordSize = sizeof(Vrilo3DataRecord);
    g_list.count = count;
    g_list.records = g_records;
    return &g_list;
}

EXPORT int32_t VRILO3_PLUGIN_CALL writeDataFile(const Vrilo3Char* path, const Vrilo3DataList* list) {
    HANDLE file;
    const unsigned char* at;
    uint32_t i, k;
    DWORD written;
    int ok = 1;
    const Vrilo3Char mark = 0xFEFF, lineEnd[2] = {L'\r', L'\n'};
    if (!list || list->structSize < sizeof(Vrilo3DataList) || list->recordSize < sizeof(Vrilo3DataRecord)) return 0;
    file = CreateFileW((const wchar_t*)path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return 0;
    ok = WriteFile(file, &mark, sizeof mark, &written, NULL);
    at = (const unsigned char*)list->records;
    for (i = 0; ok && i < list->count; ++i, at += list->recordSize) {
        const Vrilo3DataRecord* record = (const Vrilo3DataRecord*)at;
        if (!(record->kind & (VRILO3_KIND_PERMANENT | VRILO3_KIND_ONETIME))) continue;
        for (k = 0; ok && k < record->data.length; ++k) {
            Vrilo3Char c = record->data.chars[k];
            if (c == L'\r' || c == L'\n') c = L' ';
            ok = WriteFile(file, &c, sizeof c, &written, NULL);
        }
        if (ok) ok = WriteFile(file, lineEnd, sizeof lineEnd, &written, NULL);
    }
    if (!CloseHandle(file)) ok = 0;
    return ok ? 1 : 0;
}
