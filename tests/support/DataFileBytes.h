#pragma once
// The bytes of a native data file holding `records`, for tests and benchmarks that put
// one on disk.
#include <string>
#include <vector>

#include "core/data/DataFile.h"

namespace v3::test {

inline std::string dataFileBytes(const std::vector<DataEntry>& records) {
    std::string bytes;
    appendDataFileSignature(bytes);
    for (const DataEntry& entry : records) appendDataRecord(bytes, entry);
    return bytes;
}

}  // namespace v3::test
