// What one copied text costs the history folders: a tree of the given size with five
// history folders of 1,000 items each, archiving on, every folder already full, so each
// copy walks the tree, trims, archives and adds in all five.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SampleTree.h"
#include "base/ResourceIds.h"

namespace v3 {
namespace {

constexpr int kHistoryFolders = 5;
constexpr int kHistoryCount = 1000;

class RecordingTree {
public:
    explicit RecordingTree(int treeSize) {
        sample_.platform.systemFake.strings[IDS_ARCHIVED_HISTORY] = u"Archived history";
        std::vector<DataEntry> records;
        std::int32_t id = 0;
        const auto add = [&](std::uint8_t kind, std::int32_t parent, Text options = {}) {
            DataEntry entry;
            entry.kind = kind;
            entry.id = ++id;
            entry.parentId = parent;
            entry.title = entry.data = u"item " + fromAscii(std::to_string(id));
            entry.options = std::move(options);
            records.push_back(std::move(entry));
            return id;
        };
        for (int f = 0; f < kHistoryFolders; ++f) add(KIND_HISTORY, TOP_LEVEL_PARENT, u"count=1000\narchiveunit=100");
        // The rest of the tree, folders of 100 items, leaves room for the full history folders.
        const int others = treeSize - kHistoryFolders * kHistoryCount;
        while (id < others) {
            const std::int32_t folder = add(KIND_FOLDER, TOP_LEVEL_PARENT);
            for (int i = 0; i < 99 && id < others; ++i) add(KIND_PERMANENT, folder);
        }
        sample_.counters.nextId = id;
        sample_.load(std::move(records));
        for (int i = 0; i < kHistoryCount; ++i) record(i);  // fill the history folders
    }

    void record(std::int64_t n) {
        DataEntry entry;
        entry.kind = KIND_ONETIME;
        entry.data = u"copied text number " + fromAscii(std::to_string(n));
        sample_.tree.addDataToRecordFolder(entry);
    }

private:
    TreeUnderTest sample_;
};

void BM_RecordIntoHistoryFolders(benchmark::State& state) {
    RecordingTree tree(static_cast<int>(state.range(0)));
    std::int64_t n = 1'000'000;
    for (auto _ : state) tree.record(++n);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordIntoHistoryFolders)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
}  // namespace v3
