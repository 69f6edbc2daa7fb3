// What Find Next costs in a large tree: folders of 100 items with texts of everyday
// length, a keyword that only the last item of the walk holds, searched from the first
// item over names and data, ignoring case, so every item is tested once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SampleTree.h"
#include "core/popup/ItemSearch.h"

namespace v3 {
namespace {

constexpr int kItemsPerFolder = 100;  // the folder and 99 data items

const char* const kPhrases[] = {
    "Best regards,\nJohn Smith\nSales Department",
    "Thank you for your message. I will get back to you as soon as possible.",
    "Please find the attached document for your review before Friday's meeting.",
    "Meeting room B, 3rd floor. Bring your laptop and the quarterly figures.",
    "https://example.com/support/tickets?status=open&sort=updated",
    "SELECT name, address FROM customers WHERE city = 'Osaka' ORDER BY name;",
};

class SearchTree {
public:
    explicit SearchTree(int items) {
        std::vector<DataEntry> records;
        records.reserve(static_cast<std::size_t>(items));
        std::int32_t id = 0;
        std::int32_t folder = TOP_LEVEL_PARENT;
        while (id < items) {
            DataEntry entry;
            entry.id = ++id;
            if (id % kItemsPerFolder == 1) {
                entry.kind = KIND_FOLDER;
                entry.parentId = TOP_LEVEL_PARENT;
                entry.title = u"Folder " + fromAscii(std::to_string(id / kItemsPerFolder));
                folder = id;
            } else {
                entry.parentId = folder;
                const std::string phrase = kPhrases[id % std::size(kPhrases)];
                entry.title = fromAscii("Snippet " + std::to_string(id) + " " + phrase.substr(0, 20));
                entry.data = fromAscii(phrase + " Ref. " + std::to_string(id * 7919));
                if (id % 5 == 0) entry.options = u"icon=1\nmove=1\n";
            }
            if (id == items) entry.data += u" Zebracrossing";  // only the last item holds the keyword
            records.push_back(std::move(entry));
        }
        sample_.load(std::move(records));
        query_.target = FIND_TARGET_NAME | FIND_TARGET_DATA;
        query_.keywords = u"zebraCROSSING";
    }

    TreeItem findFromTheTop() { return SearchItem(sample_.tree, sample_.control.rootItem(), false, query_); }

    // The floor: the same walk reading every character the search reads, and no more.
    std::uint32_t readEveryText() const {
        std::uint32_t sum = 0;
        const TreeItem first = sample_.control.rootItem();
        for (TreeItem item = first; item;) {
            if (const DataEntry* entry = sample_.tree.entryOf(item))
                for (const Text* text : {&entry->title, &entry->data, &entry->options})
                    for (const char16_t c : *text) sum += c;
            item = sample_.tree.getNextItemInOrder(item);
            if (item == first) break;
        }
        return sum;
    }

private:
    TreeUnderTest sample_;
    FindQuery query_;
};

void BM_SearchItemMatchingTheLastItem(benchmark::State& state) {
    SearchTree tree(static_cast<int>(state.range(0)));
    if (!tree.findFromTheTop()) state.SkipWithError("the last item was not found");
    for (auto _ : state) benchmark::DoNotOptimize(tree.findFromTheTop());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchItemMatchingTheLastItem)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// How the machine's caches scale the bare walk over the texts: the search's ratio of
// 100,000 to 10,000 items is read against this one of the same run.
void BM_FloorReadingEveryText(benchmark::State& state) {
    SearchTree tree(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tree.readEveryText());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FloorReadingEveryText)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace v3
