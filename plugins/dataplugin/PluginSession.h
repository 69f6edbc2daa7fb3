#pragma once
// What the exports of a data plug-in do, for any Format: read a file into a list the
// plug-in owns until endDLL, write the program's list to a file, and keep the reason of
// the last failure. Portable, so that the whole interface is tested natively.
#include <string>
#include <vector>

#include "dataplugin/Format.h"
#include "vrilo3_data_plugin.h"

namespace v3data {

class PluginSession {
public:
    PluginSession(const Format& format, Language language) : format_(format), language_(language) {}

    // readDataFile: null when the file cannot be read or is refused (lastError says why).
    const Vrilo3DataList* read(const Vrilo3Char* path);
    // endDLL: frees the list read last.
    void end();
    // writeDataFile.
    bool write(const Vrilo3Char* path, const Vrilo3DataList* list);
    const std::u16string& lastError() const { return error_; }

    // The program's list as records; nothing when its layout is not one this build knows.
    static std::optional<Records> recordsOf(const Vrilo3DataList* list);
    // The list's own extra text; empty in a list of the first layout.
    static std::u16string extraOf(const Vrilo3DataList* list);
    // A zero-terminated copy of `text` into the program's buffer, cut to fit.
    static void copyOut(std::u16string_view text, Vrilo3Char* buffer, std::int32_t size);

private:
    const Vrilo3DataList* readFile(const Vrilo3Char* path);
    bool writeFile(const Vrilo3Char* path, const Vrilo3DataList* list);

    const Format& format_;
    Language language_;
    Records records_;
    std::u16string extra_;
    std::vector<Vrilo3DataRecord> raw_;
    Vrilo3DataList list_{};
    std::u16string error_;
};

}  // namespace v3data
