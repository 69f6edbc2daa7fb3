#pragma once
// What the benchmarks of the data tree share: a tree to load into, its timed loads, a
// folder for their files, and a realistic data tree: records in tree order, folders of 5
// to 20 entries, about one in eight a subfolder, at most four levels deep; texts of a few
// to a few hundred characters, some Japanese, some options.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/data/DataEntry.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"

namespace v3 {

inline const char16_t* const WORDS[] = {u"meeting",      u"notes",    u"address", u"invoice",      u"reply",
                                        u"thanks",       u"project",  u"report",  u"\u4F1A\u8B70", u"\u8CC7\u6599",
                                        u"\u9023\u7D61", u"schedule", u"draft",   u"review",       u"client",
                                        u"weekly",       u"summary"};

inline Text words(std::mt19937& random, int count) {
    Text text;
    for (int i = 0; i < count; ++i) {
        if (i) text += (i % 9 == 0) ? u"\r\n" : u" ";
        text += WORDS[random() % std::size(WORDS)];
    }
    return text;
}

// Records in tree order: folders of 5 to 20 entries, about one in eight a subfolder,
// at most four levels deep; texts of a few to a few hundred characters.
inline std::vector<DataEntry> makeRecords(std::size_t count) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<DataEntry> records;
    records.reserve(count);
    std::int32_t nextId = 1700000000;
    struct Open {
        std::int32_t id;
        int left;
    };
    std::vector<Open> open{{TOP_LEVEL_PARENT, 1 << 30}};
    while (records.size() < count) {
        while (open.back().left == 0) open.pop_back();
        --open.back().left;
        DataEntry entry;
        entry.id = ++nextId;
        entry.parentId = open.back().id;
        entry.created = 1600000000 + static_cast<std::int32_t>(random() % 100000000);
        entry.modified = entry.created + static_cast<std::int32_t>(random() % 1000000);
        const bool folder = open.size() < 5 && random() % 8 == 0;
        if (folder) {
            entry.kind = (random() % 3 == 0) ? (KIND_FOLDER | KIND_EXPANDED) : KIND_FOLDER;
            entry.title = words(random, 2);
            if (random() % 10 == 0) entry.options = u"hotkey=CTRL+SHIFT+1\r\nmove=yes\r\n";
            records.push_back(std::move(entry));
            open.push_back({records.back().id, 5 + static_cast<int>(random() % 16)});
            continue;
        }
        entry.kind = KIND_PERMANENT;
        entry.icon = static_cast<std::int8_t>(random() % 8) - 1;
        entry.title = words(random, 3);
        entry.data = words(random, 3 + static_cast<int>(random() % 50));
        if (random() % 20 == 0) entry.options = u"macro=no\r\n";
        records.push_back(std::move(entry));
    }
    return records;
}

// A tree over the in-memory control and the fake platform, with counters of its own.
struct TreeUnderTest {
    test::FakePlatform platform;
    MemoryTree control;
    CVrilo3Tree tree{control, platform};
    TreeCounters counters{1800000000, -1, 0};
    TreeUnderTest() { tree.useCounters(counters); }

    // Builds the tree from records given in tree order.
    void load(std::vector<DataEntry> records) {
        for (DataEntry& entry : records) tree.appendRecord(std::move(entry));
        tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
    }
};

// A folder of the benchmark's files below the temporary folder, made on first use.
inline std::filesystem::path benchFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    return path;
}

// Times loading the file at `path` into a fresh `Tree` (a TreeUnderTest) per iteration;
// making and freeing the tree are not timed.
template <typename Tree>
void timeFreshLoads(benchmark::State& state, const Text& path, const Text& format, std::int64_t records) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Tree>();
        state.ResumeTiming();
        if (!fresh->tree.reloadData(path, format)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(fresh->control.itemCount());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}

}  // namespace v3
