#pragma once
// What every data plug-in reader must hold for any bytes: either a refusal with a reason,
// or records the program accepts (unique ids other than 0 and -1, each parent a folder
// that comes before its children) that the writer puts into a form that reads back the
// same, with what the file held beyond them, and is written again byte for byte.
#include <string_view>
#include <unordered_map>

#include "FuzzCheck.h"
#include "dataplugin/Format.h"

namespace v3data::fuzz {

using v3::fuzz::check;

inline void checkReader(const Format& format, std::string_view bytes) {
    const ReadResult result = format.read(bytes, Language::English);
    if (!result.records) {
        check(!result.error.empty());
        return;
    }
    std::unordered_map<std::int32_t, bool> seen;  // id -> is a folder
    for (const Record& record : *result.records) {
        check(record.id != 0 && record.id != -1);
        if (record.parentId != -1) {
            const auto parent = seen.find(record.parentId);
            check(parent != seen.end() && parent->second);
        }
        check(seen.emplace(record.id, record.isFolder()).second);
    }
    const std::string written = format.write(*result.records, result.extra);
    const ReadResult again = format.read(written, Language::English);
    check(again.records && *again.records == *result.records && again.extra == result.extra);
    check(format.write(*again.records, again.extra) == written);
}

}  // namespace v3data::fuzz
