// Loading and saving native data files of 1,000, 10,000 and 100,000 records (realistic
// texts in nested folders), and the id replacement against the quadratic rule it
// replaces. Loading is read + id replacement + building the in-memory tree; importing
// is the same file read again into the loaded tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataFile.h"
#include "core/data/IdRules.h"
#include "platform/MemoryTree.h"
#include "core/data/Vrilo3Tree.h"
#include "core/io/FileIO.h"
#include "core/data/ReferenceIdRules.h"
#include "support/DataFileBytes.h"
#include "support/FakePlatform.h"
#include "SampleTree.h"

namespace v3 {
namespace {

// The data file of that many records, written once per run.
Text dataFile(std::size_t count) {
    static std::map<std::size_t, Text> files;
    auto found = files.find(count);
    if (found != files.end()) return found->second;
    const auto path = benchFolder("v3bench-datafile") / ("records-" + std::to_string(count) + ".v3d");
    std::ofstream(path, std::ios::binary) << test::dataFileBytes(makeRecords(count));
    return files[count] = path.u16string();
}

void BM_Load(benchmark::State& state) {
    timeFreshLoads<TreeUnderTest>(state, dataFile(static_cast<std::size_t>(state.range(0))), FORMAT_NATIVE,
                                  state.range(0));
}

// The same load with the quadratic id rule in place of the linear one.
void BM_LoadQuadraticReference(benchmark::State& state) {
    const Text path = dataFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<TreeUnderTest>();
        state.ResumeTiming();
        const auto bytes = readFileBytes(path);
        auto records = parseDataFile(*bytes, nullptr);
        const auto kept = reference::readIds(std::move(*records), {}, true, fresh->counters.nextId);
        for (const DataEntry& entry : kept) fresh->tree.appendRecord(entry);
        {
            TreeUpdateLock lock(fresh->control);
            fresh->tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
        }
        benchmark::DoNotOptimize(fresh->control.itemCount());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The popup's import: the same file read again into a tree that holds it already, so
// every imported id collides and is renumbered, then placed under a new folder. Within
// a small factor of BM_Load of the same size when the id checks stay linear.
void BM_ImportIntoLoaded(benchmark::State& state) {
    const Text path = dataFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<TreeUnderTest>();
        if (!loaded->tree.reloadData(path, FORMAT_NATIVE)) state.SkipWithError("load failed");
        state.ResumeTiming();
        DataList imported;
        if (!loaded->tree.readFile(path, FORMAT_NATIVE, imported)) state.SkipWithError("read failed");
        if (!loaded->tree.importData(loaded->control.rootItem(), imported)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(loaded->control.itemCount());
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Save(benchmark::State& state) {
    TreeUnderTest loaded;
    loaded.tree.reloadData(dataFile(static_cast<std::size_t>(state.range(0))), FORMAT_NATIVE);
    const Text path = (benchFolder("v3bench-datafile") / "saved.v3d").u16string();
    for (auto _ : state)
        if (!loaded.tree.writeFile(path, FORMAT_NATIVE, nullptr)) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Id replacement alone, on records where one in fifty repeats an earlier id (and the
// records below it), so renaming is exercised as well as checking.
std::vector<DataEntry> recordsWithRepeats(std::size_t count) {
    std::vector<DataEntry> records = makeRecords(count);
    for (std::size_t i = 50; i < records.size(); i += 50) records[i].id = records[i - 37].id;
    return records;
}

void BM_IdReplacement(benchmark::State& state) {
    const auto records = recordsWithRepeats(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<DataEntry> work = records;
        state.ResumeTiming();
        std::int32_t counter = 1800000000;
        replaceZeroIds(work, IdSet{}, counter);
        IdSet used;
        replaceCollidingIds(work, used, true, counter);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IdReplacementQuadraticReference(benchmark::State& state) {
    const auto records = recordsWithRepeats(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::int32_t counter = 1800000000;
        benchmark::DoNotOptimize(reference::readIds(records, {}, true, counter));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQuadraticReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQuadraticReference)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoLoaded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdReplacement)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdReplacementQuadraticReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdReplacementQuadraticReference)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace v3
