// The data-file reader on arbitrary bytes: no crash, written records read back the
// same, the linear id replacement agrees with the plain quadratic reference rule, and the
// tree builds from whatever parent links the ids end with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataFile.h"
#include "core/data/IdRules.h"
#include "platform/MemoryTree.h"
#include "core/data/Vrilo3Tree.h"
#include "core/data/ReferenceIdRules.h"
#include "support/FakePlatform.h"
#include "FuzzCheck.h"

namespace {

using v3::fuzz::check;

// Version 1.0 texts: each byte as one character, so the reader's zero rule is exercised too.
v3::Text latin1(std::string_view bytes) {
    v3::Text text;
    for (unsigned char c : bytes) text.push_back(c);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace v3;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto records = parseDataFile(bytes, latin1);
    if (!records) return 0;

    // What is written reads back as it was (one-time records are never written).
    std::string written;
    appendDataFileSignature(written);
    std::vector<DataEntry> kept;
    for (const DataEntry& entry : *records) {
        appendDataRecord(written, entry);
        if (!(entry.kind & KIND_ONETIME)) kept.push_back(entry);
    }
    const auto again = parseDataFile(written, latin1);
    check(again && *again == kept);
    // The count that checks a save agrees with the reader.
    check(countDataFileRecords(written) == kept.size());
    const std::optional<std::size_t> counted = countDataFileRecords(bytes);
    DataFileDamage damage;
    parseDataFile(bytes, latin1, &damage);
    check(damage.damaged ? !counted : counted == records->size());

    // Loading and importing: the linear rule gives what the quadratic one gives.
    if (records->size() <= 300) {
        const std::vector<DataEntry> loaded(records->begin(), records->begin() + records->size() / 3);
        for (bool loading : {true, false}) {
            std::vector<DataEntry> fast = *records;
            std::int32_t fastCounter = size > 13 ? static_cast<std::int32_t>(data[13]) - 3 : 0;
            std::int32_t referenceCounter = fastCounter;
            IdSet taken;
            for (const DataEntry& entry : loaded) taken.insert(entry.id);
            replaceZeroIds(fast, taken, fastCounter);
            IdSet used = loading ? IdSet{} : taken;
            replaceCollidingIds(fast, used, loading, fastCounter);
            const auto reference = reference::readIds(*records, loaded, loading, referenceCounter);
            check(fast == reference && fastCounter == referenceCounter);
        }
    }

    // The tree builds from any links, with at most one item per record.
    test::FakePlatform platform;
    MemoryTree control;
    CVrilo3Tree tree(control, platform);
    for (const DataEntry& entry : *records) tree.appendRecord(entry);
    tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
    check(control.itemCount() <= records->size());
    std::vector<DataEntry> collected;
    tree.collectTree(control.rootItem(), collected, false);
    check(collected.size() <= control.itemCount());
    return 0;
}
