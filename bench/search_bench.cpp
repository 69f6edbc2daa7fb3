// What Find Next costs in a large tree: folders of 100 items with texts of everyday
// length, a keyword that only the last item of the walk holds, searched from the first
// item over names and data, ignoring case, so every item is tested once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/data/Vrilo3Tree.h"
#include "core/popup/ItemSearch.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"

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
    explicit SearchTree(int items) : tree_(control_, platform_) {
        tree_.useCounters(counters_);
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
            tree_.appendRecord(std::move(entry));
        }
        counters_.nextId = id;
        tree_.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
        query_.target = FIND_TARGET_NAME | FIND_TARGET_DATA;
        query_.keywords = u"zebraCROSSING";
    }

    TreeItem findFromTheTop() { return SearchItem(tree_, control_.rootItem(), false, query_); }

    // The floor: the same walk reading every character the search reads, and no more.
    std::uint32_t readEveryText() const {
        std::uint32_t sum = 0;
        const TreeItem first = control_.rootItem();
        for (TreeItem item = first; item;) {
            if (const DataEntry* entry = tree_.entryOf(item))
                for (const Text* text : {&entry->title, &entry->data, &entry->options})
                    for (const char16_t c : *text) sum += c;
            item = tree_.getNextItemInOrder(item);
            if (item == first) break;
        }
        return sum;
    }

private:
    test::FakePlatform platform_;
    MemoryTree control_;
    CVrilo3Tree tree_;
    FindQuery query_;
    TreeCounters counters_;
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
