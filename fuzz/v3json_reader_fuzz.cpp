// The reader of "Vrilo3 JSON" files: any bytes are refused with a reason or read into records that
// the program accepts and that the writer round-trips.
#include <cstddef>
#include <cstdint>

#include "DataPluginOracle.h"
#include "v3json/JsonFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    v3data::fuzz::checkReader(v3json::jsonFormat(), {reinterpret_cast<const char*>(data), size});
    return 0;
}
