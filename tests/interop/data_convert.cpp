// data_convert <from> <to>: reads a data file with the format of its extension (.v3json,
// .tsv) and writes it in the format of the other's, as the data plug-ins do for the
// program, so that readers and writers no one here wrote can be tried against ours.
#include <cstdio>
#include <fstream>
#include <string>

#include "base/FileBytes.h"
#include "base/Text.h"
#include "v3json/JsonFormat.h"
#include "v3tsv/TsvFormat.h"

namespace {

const v3data::Format* formatOf(const std::string& path) {
    if (path.size() > 7 && path.substr(path.size() - 7) == ".v3json") return &v3json::jsonFormat();
    if (path.size() > 4 && path.substr(path.size() - 4) == ".tsv") return &v3tsv::tsvFormat();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: data_convert <from.v3json|.tsv> <to.v3json|.tsv>\n");
        return 2;
    }
    const v3data::Format* from = formatOf(argv[1]);
    const v3data::Format* to = formatOf(argv[2]);
    const std::optional<std::string> bytes = v3::readWholeFile(argv[1]);
    if (!from || !to || !bytes) {
        std::fprintf(stderr, "cannot read %s or not a .v3json or .tsv name\n", argv[1]);
        return 2;
    }
    const v3data::ReadResult read = from->read(*bytes, v3data::Language::English);
    if (!read.records) {
        std::fprintf(stderr, "%s\n", v3::toUtf8(read.error).c_str());
        return 1;
    }
    const std::string written = to->write(*read.records, from == to ? read.extra : std::u16string());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
    return out ? 0 : 2;
}
