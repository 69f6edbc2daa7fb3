// Deep trees in the data plug-ins' formats: reading a TSV path of N folders, and writing a
// chain of N folders as JSON and as TSV. The target: linear in N (the reported complexity
// is N, not N squared), and written bytes per folder that do not grow with the depth.
#include <benchmark/benchmark.h>

#include <string>

#include "dataplugin/Records.h"
#include "v3json/JsonFormat.h"
#include "v3tsv/TsvFormat.h"

namespace {

v3data::Records chain(std::int64_t depth) {
    v3data::Records records;
    for (std::int32_t level = 1; level <= depth; ++level) {
        v3data::Record folder;
        folder.kind = VRILO3_KIND_FOLDER;
        folder.id = level;
        folder.parentId = level == 1 ? -1 : level - 1;
        folder.title = u"level";
        records.push_back(folder);
    }
    return records;
}

void BM_TsvReadPath(benchmark::State& state) {
    std::string file = "title\tpath\r\nx\t";
    for (std::int64_t i = 0; i < state.range(0); ++i) file += "/level";
    file += "\r\n";
    for (auto _ : state) {
        const v3data::ReadResult read = v3tsv::tsvFormat().read(file, v3data::Language::English);
        if (!read.records) state.SkipWithError("refused");
        benchmark::DoNotOptimize(read.records);
    }
    state.SetComplexityN(state.range(0));
}

void write(benchmark::State& state, const v3data::Format& format) {
    const v3data::Records records = chain(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) bytes = format.write(records).size();
    state.counters["bytes_per_folder"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_JsonWriteChain(benchmark::State& state) { write(state, v3json::jsonFormat()); }
void BM_TsvWriteChain(benchmark::State& state) { write(state, v3tsv::tsvFormat()); }

BENCHMARK(BM_TsvReadPath)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_JsonWriteChain)->RangeMultiplier(10)->Range(10, 100000)->Complexity();
BENCHMARK(BM_TsvWriteChain)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

}  // namespace
