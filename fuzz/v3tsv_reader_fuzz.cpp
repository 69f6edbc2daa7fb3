// The reader of tab-separated files: any bytes are refused with a reason or read into records that
// the program accepts and that the writer round-trips.
#include <cstddef>
#include <cstdint>

#include "DataPluginOracle.h"
#include "v3tsv/TsvFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    v3data::fuzz::checkReader(v3tsv::tsvFormat(), {reinterpret_cast<const char*>(data), size});
    return 0;
}
