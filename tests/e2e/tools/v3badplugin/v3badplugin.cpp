// A data plug-in that misbehaves on purpose, for the end-to-end tests: format "Bad Test",
// extension "bad". What readDataFile does is written in the file it is given:
//   "crash"  an access violation inside the call;
//   "hang"   the call never returns;
//   anything else: one data item titled with the file's first line.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "vrilo3_data_plugin.h"

namespace {

std::u16string firstLine;
Vrilo3DataRecord record{};
Vrilo3DataList list{};

void copyOut(const char16_t* text, Vrilo3Char* buffer, int32_t size) {
    int32_t i = 0;
    for (; text[i] && i + 1 < size; ++i) buffer[i] = text[i];
    if (size > 0) buffer[i] = 0;
}

std::string contentOf(const Vrilo3Char* path) {
    HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(path), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    char buffer[256];
    DWORD got = 0;
    ::ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    ::CloseHandle(file);
    return std::string(buffer, got);
}

}  // namespace

extern "C" {

__declspec(dllexport) int32_t isUnicode() { return 1; }
__declspec(dllexport) void getFormatName(Vrilo3Char* buffer, int32_t size) { copyOut(u"Bad Test", buffer, size); }
__declspec(dllexport) void getExtension(Vrilo3Char* buffer, int32_t size) { copyOut(u"bad", buffer, size); }
__declspec(dllexport) void initDLL() {}
__declspec(dllexport) void endDLL() {}

__declspec(dllexport) const Vrilo3DataList* readDataFile(const Vrilo3Char* path, intptr_t) {
    const std::string content = contentOf(path);
    if (content.rfind("crash", 0) == 0) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (content.rfind("hang", 0) == 0)
        for (;;) ::Sleep(1000);
    const std::size_t end = std::min(content.find_first_of("\r\n"), content.size());
    firstLine.assign(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(end));
    record = {VRILO3_KIND_PERMANENT,
              0,
              1,
              -1,
              0,
              0,
              {reinterpret_cast<const Vrilo3Char*>(firstLine.c_str()), static_cast<uint32_t>(firstLine.size())},
              {},
              {},
              {}};
    list = {sizeof(Vrilo3DataList), VRILO3_DATA_LIST_VERSION, sizeof(Vrilo3DataRecord), 1, &record, {}};
    return &list;
}

__declspec(dllexport) int32_t writeDataFile(const Vrilo3Char*, const Vrilo3DataList*) { return 0; }

}  // extern "C"
