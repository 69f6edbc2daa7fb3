/*
 * Turns a Format into the C functions the program calls in a plug-in DLL. The two name exports
 * copy text straight from the Format; the reading, writing, error and cleanup exports all go to
 * one session shared by the whole DLL. That session owns the list readDataFile returns, so the
 * list lasts only until the next initDLL, endDLL or readDataFile. It also holds the text for
 * getLastError, which the program has to fetch before another read or write replaces it.
 */
#pragma once
// The exports every data plug-in of ours has, over one PluginSession. A plug-in's
// Windows file says which Format it is with V3_DATA_PLUGIN_EXPORTS(expression giving a
// `const v3data::Format&`), once.
#include <windows.h>

#include <memory>

#include "dataplugin/PluginSession.h"

namespace v3data {

// PRIMARYLANGID drops the sublanguage, so the identifier 0x0411 is compared as 0x11,
// LANG_JAPANESE. Every other language gets English.
inline Language userLanguage() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}

}  // namespace v3data

// The session is a function-local static, so it is built, and the user's language asked, at the
// first export that needs it rather than while the DLL loads. It keeps a reference to the Format,
// which must therefore outlive it. FORMAT is pasted in three places and evaluated at each, so it
// should yield the same object every time and have no side effects. initDLL ends the session as
// endDLL does, which drops a list left from earlier use. The unnamed second parameter of
// readDataFile is ignored.
#define V3_DATA_PLUGIN_EXPORTS(FORMAT)                                                                              \
    namespace {                                                                                                     \
    v3data::PluginSession& session() {                                                                              \
        static v3data::PluginSession instance(FORMAT, v3data::userLanguage());                                      \
        return instance;                                                                                            \
    }                                                                                                               \
    }                                                                                                               \
    extern "C" {                                                                                                    \
    __declspec(dllexport) int32_t VRILO3_PLUGIN_CALL isUnicode(void) { return 1; }                                  \
    __declspec(dllexport) void VRILO3_PLUGIN_CALL getFormatName(Vrilo3Char* buffer, int32_t size) {                 \
        v3data::PluginSession::copyOut((FORMAT).formatName(), buffer, size);                                        \
    }                                                                                                               \
    __declspec(dllexport) void VRILO3_PLUGIN_CALL getExtension(Vrilo3Char* buffer, int32_t size) {                  \
        v3data::PluginSession::copyOut((FORMAT).extension(), buffer, size);                                         \
    }                                                                                                               \
    __declspec(dllexport) void VRILO3_PLUGIN_CALL initDLL(void) { session().end(); }                                \
    __declspec(dllexport) const Vrilo3DataList* VRILO3_PLUGIN_CALL readDataFile(const Vrilo3Char* path, intptr_t) { \
        return session().read(path);                                                                                \
    }                                                                                                               \
    __declspec(dllexport) void VRILO3_PLUGIN_CALL endDLL(void) { session().end(); }                                 \
    __declspec(dllexport) int32_t VRILO3_PLUGIN_CALL                                                                \
        writeDataFile(const Vrilo3Char* path, const Vrilo3DataList* list) {                                         \
        return session().write(path, list) ? 1 : 0;                                                                 \
    }                                                                                                               \
    __declspec(dllexport) void VRILO3_PLUGIN_CALL getLastError(Vrilo3Char* buffer, int32_t size) {                  \
        v3data::PluginSession::copyOut(session().lastError(), buffer, size);                                        \
    }                                                                                                               \
    }
