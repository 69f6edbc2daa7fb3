// The "Vrilo3 JSON" data plug-in against the native data file, in one run: loading and
// saving 100,000 records of a realistic tree through the program's own paths (readFile
// and writeFile, the plug-in's exports through the library interface, the checks of the
// returned list). The target: each JSON figure within 3x of the native one beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "SampleTree.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"
#include "support/InProcessDataPlugin.h"
#include "v3json/JsonFormat.h"

namespace v3 {
namespace {

constexpr std::size_t RECORDS = 100000;
const v3data::Format& jsonPlugin() { return v3json::jsonFormat(); }
using JsonPlugin = test::InProcessDataPlugin<jsonPlugin>;

const char* const kFolder = "v3bench-plugin";

// A tree that knows the JSON plug-in, found in its folder as at start.
struct Tree : TreeUnderTest {
    Tree() {
        const auto folder = benchFolder(kFolder) / "rw_plugin";
        std::filesystem::create_directories(folder);
        const Text plugins = folder.u16string();
        platform.librariesFake.available[plugins + u"\\v3json.dll"] = JsonPlugin::exports();
        std::ofstream(folder / "v3json.dll") << "MZ";
        tree.discoverPlugins(plugins);
    }
};

Text fileOf(const Text& format) {
    return (benchFolder(kFolder) / (format == FORMAT_NATIVE ? "records.v3d" : "records.v3json")).u16string();
}

// The same records in both files, written once per run.
const Text& prepared(const Text& format) {
    static std::map<Text, Text> files;
    auto found = files.find(format);
    if (found != files.end()) return found->second;
    Tree source;
    source.load(makeRecords(RECORDS));
    if (!source.tree.writeFile(fileOf(format), format, nullptr)) std::abort();
    return files[format] = fileOf(format);
}

void load(benchmark::State& state, const Text& format) {
    timeFreshLoads<Tree>(state, prepared(format), format, static_cast<std::int64_t>(RECORDS));
}

void save(benchmark::State& state, const Text& format) {
    Tree loaded;
    loaded.tree.reloadData(prepared(format), format);
    const Text path = (benchFolder(kFolder) / (format == FORMAT_NATIVE ? "saved.v3d" : "saved.v3json")).u16string();
    for (auto _ : state)
        if (!loaded.tree.writeFile(path, format, nullptr)) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(RECORDS));
}

void BM_NativeLoad(benchmark::State& state) { load(state, FORMAT_NATIVE); }
void BM_JsonLoad(benchmark::State& state) { load(state, v3json::kFormatName); }
void BM_NativeSave(benchmark::State& state) { save(state, FORMAT_NATIVE); }
void BM_JsonSave(benchmark::State& state) { save(state, v3json::kFormatName); }

BENCHMARK(BM_NativeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace v3
