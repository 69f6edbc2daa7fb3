/*
 * Gives a data format the exports of a plug-in as static functions and lists them by name as
 * untyped pointers, which a fake library can return from its symbol lookup. Reading, writing,
 * ending and the last error all go through one session per format, so an error is fetched from the
 * same session that ran the failing call.
 */
#pragma once
// One of our data plug-ins as the program meets it, without a DLL: its exports as plain
// functions over a PluginSession, for the fake libraries of tests and benchmarks.
#include <map>
#include <string>

#include "dataplugin/PluginSession.h"

namespace v3::test {

template <const v3data::Format& (*FormatOf)()>
struct InProcessDataPlugin {
    // Built at the first call and kept until the process ends. Fake libraries over the same format
    // therefore share its state.
    static v3data::PluginSession& session() {
        static v3data::PluginSession instance(FormatOf(), v3data::Language::English);
        return instance;
    }
    static int32_t isUnicode() { return 1; }
    static void getFormatName(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(FormatOf().formatName(), buffer, size);
    }
    static void getExtension(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(FormatOf().extension(), buffer, size);
    }
    static void end() { session().end(); }
    static const Vrilo3DataList* readDataFile(const Vrilo3Char* path, intptr_t) { return session().read(path); }
    static int32_t writeDataFile(const Vrilo3Char* path, const Vrilo3DataList* list) {
        return session().write(path, list) ? 1 : 0;
    }
    static void getLastError(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(session().lastError(), buffer, size);
    }

    static std::map<std::string, void*> exports() {
        // initDLL and endDLL are the same function, so loading and unloading both end the shared
        // session.
        return {{"isUnicode", reinterpret_cast<void*>(&isUnicode)},
                {"getFormatName", reinterpret_cast<void*>(&getFormatName)},
                {"getExtension", reinterpret_cast<void*>(&getExtension)},
                {"initDLL", reinterpret_cast<void*>(&end)},
                {"endDLL", reinterpret_cast<void*>(&end)},
                {"readDataFile", reinterpret_cast<void*>(&readDataFile)},
                {"writeDataFile", reinterpret_cast<void*>(&writeDataFile)},
                {"getLastError", reinterpret_cast<void*>(&getLastError)}};
    }
};

}  // namespace v3::test
