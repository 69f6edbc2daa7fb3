// Macro expansion of large texts: many small blocks, and one block inserting a large
// clipboard text that is full of escapes and markers (which are then never acted on).
#include <benchmark/benchmark.h>

#include "core/macro/KeyMacros.h"
#include "core/macro/MacroExpander.h"
#include "support/FakePlatform.h"

namespace {

using v3::Text;

Text repeated(const Text& piece, std::size_t times) {
    Text text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

void expand(benchmark::State& state, const Text& data, const Text& clipboard) {
    v3::test::FakePlatform platform;
    const v3::MacroEnvironment environment{platform, u"C:\\V\\", nullptr, 1, 2, 0, {}};
    v3::DataEntry entry;
    entry.data = data;
    for (auto _ : state) {
        const v3::MarkedText result = v3::expandMacroMarked(environment, entry, {}, clipboard, v3::MACRO_MODE_BUILT_IN);
        benchmark::DoNotOptimize(result.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (data.size() + clipboard.size()) * 2));
}

void BM_ManyBlocks(benchmark::State& state) {
    const auto blocks = static_cast<std::size_t>(state.range(0));
    expand(state, repeated(u"text <vriloMACRO>$Y-$M-$D $H:$m</vriloMACRO> ", blocks), {});
}
BENCHMARK(BM_ManyBlocks)->Arg(100)->Arg(10000);

void BM_LargeClipboardInserted(benchmark::State& state) {
    const auto pieces = static_cast<std::size_t>(state.range(0));
    expand(state, u"<vriloMACRO>[$CLIP]</vriloMACRO>", repeated(u"@v3m$@SHELL<x>$PLUG-IN< ", pieces));
}
BENCHMARK(BM_LargeClipboardInserted)->Arg(1000)->Arg(100000);

}  // namespace
