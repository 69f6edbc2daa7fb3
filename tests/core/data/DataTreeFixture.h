#pragma once
// A data tree over the in-memory tree control and the fake platform, with helpers that
// describe the tree briefly, and a scratch folder for data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/MemoryTree.h"
#include "core/data/TreeDepth.h"
#include "core/data/Vrilo3Tree.h"
#include "support/FakePlatform.h"
#include "support/ScratchFolder.h"

namespace v3::test {

inline DataEntry record(std::uint8_t kind, std::int32_t id, std::int32_t parentId, Text title = {}, Text data = {},
                        Text options = {}) {
    DataEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.parentId = parentId;
    entry.created = 100;
    entry.modified = 200;
    entry.title = std::move(title);
    entry.data = std::move(data);
    entry.options = std::move(options);
    return entry;
}

// The deepest tree the files keep: folders "a1" .. "a1000" (ids 1 ..), each inside the
// one before, and the data item "deepest" inside the last; then `rest`, at the top level.
inline std::vector<DataEntry> deepestChain(std::vector<DataEntry> rest = {}) {
    std::vector<DataEntry> records;
    const auto depth = static_cast<std::int32_t>(MAX_FOLDER_DEPTH);
    for (std::int32_t k = 1; k <= depth; ++k)
        records.push_back(
            record(KIND_FOLDER, k, k == 1 ? TOP_LEVEL_PARENT : k - 1, u"a" + fromAscii(std::to_string(k))));
    records.push_back(record(KIND_PERMANENT, depth + 1, depth, u"deepest"));
    records.insert(records.end(), rest.begin(), rest.end());
    return records;
}

// Builds the tree again from records given in tree order.
inline void loadTree(CVrilo3Tree& tree, const std::vector<DataEntry>& records) {
    tree.control().deleteItem(TreeItem::Root);
    tree.clearRecords();
    for (const DataEntry& entry : records) tree.appendRecord(entry);
    tree.buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
}

inline TreeItem itemWithTitle(const CVrilo3Tree& tree, TextView title) {
    const TreeControl& control = tree.control();
    for (TreeItem at = control.rootItem(); at; at = tree.getNextItemInOrder(at)) {
        if (control.itemText(at) == title) return at;
        if (tree.getNextItemInOrder(at) == control.rootItem()) break;
    }
    return nullptr;
}

// The tree as text: each item's label, children in brackets, siblings by commas.
inline std::string treeShape(const TreeControl& control, TreeItem first) {
    std::string out;
    for (TreeItem at = first; at; at = control.nextSiblingItem(at)) {
        if (!out.empty()) out += ",";
        out += toUtf8(control.itemText(at));
        if (const TreeItem child = control.childItem(at)) out += "[" + treeShape(control, child) + "]";
    }
    return out;
}

class DataTreeTest : public ::testing::Test {
protected:
    DataTreeTest() : tree(control, platform) { tree.useCounters(counters); }

    // A fresh folder for this test's files; `name` is a file name inside it.
    Text pathIn(const std::string& name) { return scratch_.pathIn(name); }

    // Builds the tree from records given in tree order.
    void load(const std::vector<DataEntry>& records) { loadTree(tree, records); }

    TreeItem itemWithTitle(TextView title) const { return v3::test::itemWithTitle(tree, title); }

    // The tree as text: each item's label, children in brackets, siblings by commas.
    std::string shape(TreeItem first) const { return treeShape(control, first); }
    std::string shape() const { return shape(control.rootItem()); }

    FakePlatform platform;
    MemoryTree control;
    CVrilo3Tree tree;
    TreeCounters counters;
    std::int32_t& nextId = counters.nextId;
    std::int32_t& selectId = counters.selectId;
    std::int32_t& recordNumber = counters.recordNumber;

private:
    ScratchFolder scratch_{"v3data-"};
};

}  // namespace v3::test
