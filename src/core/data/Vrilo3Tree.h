#pragma once
// The data side of the tree: the records, the tree items that show them, and
// the operations that add, remove, refresh, walk, copy, load and save them. It drives a
// TreeControl (the Win32 tree view in the program, MemoryTree in tests) and never draws.
//
// Item images: the image list (22 images in pairs, see imageIndex) belongs to the
// control, not to this class. The Win32 tree control creates it once, from the icon
// file of the style settings or bitmap resource 134, square images as high as the
// bitmap, pure green transparent; the core only hands out image indexes.
//
// Member functions are implemented by subject: Vrilo3Tree.cpp (adding, deleting,
// refreshing, walks, marks), TreeBuild.cpp (collecting, building, importing, loading),
// TreeFiles.cpp (readFile, writeFile), DataPlugins.cpp (plug-in formats); the history
// folders and one-time items keep theirs in files of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "core/data/ChangeCount.h"
#include "core/data/DataEntry.h"
#include "core/data/DataList.h"
#include "core/data/DataPlugins.h"
#include "core/data/TreeCounters.h"
#include "core/io/FileIdentity.h"
#include "platform/TreeControl.h"

namespace v3 {

class AtomicFileWriter;
class Platform;
class PluginRecordList;

// Format names: the native one, as stored in the state file, and the signature of the
// version the program writes. Any other name is a data plug-in's.
inline constexpr char16_t FORMAT_NATIVE[] = u"Vrilo3Data1.0";
inline constexpr char16_t FORMAT_NATIVE_1_1[] = u"Vrilo3Data1.1";

// Where a file's records come from: the user's own data file, or someone else's.
enum class DataOrigin { Own, Outside };

class CVrilo3Tree {
public:
    CVrilo3Tree(TreeControl& control, Platform& platform);
    CVrilo3Tree(const CVrilo3Tree&) = delete;
    CVrilo3Tree& operator=(const CVrilo3Tree&) = delete;

    TreeControl& control() { return control_; }
    const TreeControl& control() const { return control_; }
    // The record an item stands for; null for a null or unknown item.
    DataEntry* entryOf(TreeItem item) const;

    // ---- Records
    // Every record, with or without an item; the items point into this list.
    const DataList& records() const { return dataList_; }
    DataEntry* findRecord(std::int32_t id) { return dataList_.findId(id); }
    // Adds a record without an item (buildTree makes the items).
    DataEntry& appendRecord(DataEntry entry) { return dataList_.append(std::move(entry)); }
    // Replace or drop every record; the tree must have no items then.
    void replaceRecords(DataList records) { dataList_ = std::move(records); }
    void clearRecords() { dataList_.clear(); }
    // What the plug-in that read the data file returned for the file beyond its records,
    // handed back when the whole tree is written; empty after a native read.
    const Text& fileExtra() const { return fileExtra_; }
    void setFileExtra(Text extra) { fileExtra_ = std::move(extra); }

    // ---- The data plug-ins discoverPlugins found (or a caller set), in the order listed.
    const std::vector<PluginInfo>& plugins() const { return plugins_; }
    void setPlugins(std::vector<PluginInfo> plugins) { plugins_ = std::move(plugins); }

    // The text the last history record was made of (see addDataToRecordFolder).
    const Text& lastRecordedText() const { return lastRecordedText_; }

    // The counters in use: the state's (internal.treeId, internal.selectId and
    // internal.recordNumber) once the application hands them over with useCounters before
    // any record is added; until then counters of this object.
    TreeCounters& counters() { return *counters_; }
    const TreeCounters& counters() const { return *counters_; }
    void useCounters(TreeCounters& counters) { counters_ = &counters; }

    // ---- Changes: every operation of this class that changes a record, its place or its
    // item notes it here; code that edits a record through entryOf calls noteChange
    // itself. The count is the data session's once it hands it over (it outlives a
    // rebuilt tree object), until then one of this object.
    const ChangeCount& changes() const { return *changes_; }
    void useChangeCount(ChangeCount& changes) { changes_ = &changes; }
    void noteChange() { changes_->note(); }

    // ---- Adding, deleting, refreshing
    // Inserts a copy of `entry` with a new id, parent id, times and (if empty) title:
    // first at the top level when `target` is null, as the first child of `target` with
    // `asChild`, else right after `target`. The new item is not selected.
    TreeItem AddData(TreeItem target, const DataEntry& entry, bool asChild);
    // Adds a folder named `name` after `target` and selects it.
    TreeItem AddFolder(TreeItem target, const Text& name);
    // Removes the item, its subtree and their records (and their marks).
    void DeleteData(TreeItem item);
    void deleteChildren(TreeItem item);
    // Images and label from the record; stamps `modified`.
    void UpdateItem(TreeItem item);
    // A new id by the counter rule: one more than the counter, then 10 more while a
    // record has it. Advances the counter.
    std::int32_t newId();
    // While an IdBatch lives, newId knows the highest id of the records, found in one pass
    // when the batch began (or given by a caller that has just seen every record) and
    // raised by each new id: a candidate above it is free at once, and only one at or
    // below it needs the walk through the records. For operations that add several records
    // and edit no id themselves.
    class IdBatch {
    public:
        explicit IdBatch(CVrilo3Tree& tree, std::optional<std::int32_t> highestId = std::nullopt);
        ~IdBatch();
        IdBatch(const IdBatch&) = delete;
        IdBatch& operator=(const IdBatch&) = delete;

    private:
        friend class CVrilo3Tree;
        CVrilo3Tree& tree_;
        IdBatch* outer_;
        std::int32_t highest_;
    };

    // ---- Walks
    // Depth-first successor; null gives the first top-level item, and after the last
    // item the walk starts again at the first top-level item.
    TreeItem getNextItemInOrder(TreeItem item) const;
    // The walk of getNextItemInOrder backwards: before an item its previous sibling's
    // last descendant, else its parent; before the first top-level item (and for null)
    // the last item of the walk. Null only for an empty tree.
    TreeItem getPrevItemInOrder(TreeItem item) const;
    TreeItem getFirstChildFolder(TreeItem item) const;
    TreeItem getLastChildData(TreeItem item) const;
    bool isAncestor(TreeItem ancestor, TreeItem item) const;
    int countData(TreeItem item, bool topLevelOnly) const;
    // The item itself or its nearest ancestor whose options hold `key` and a "=" after it.
    TreeItem searchParentOption(TreeItem item, TextView key) const;

    // ---- Lists and rebuilding
    // Appends copies of the records of `first`, its following siblings and their
    // subtrees, depth first in tree order; without `includeCleared`, the children of an
    // item whose option clearrec reads 1 are left out.
    void collectTree(TreeItem first, DataList& list, bool includeCleared) const;
    void collectTree(TreeItem first, std::vector<DataEntry>& list, bool includeCleared) const;
    // Inserts under `parentItem` an item for each record whose parentId is `parentId`,
    // recursively; selects the record whose id is counters().selectId; expands folders
    // with KIND_EXPANDED. Each record gets at most one item, so looping parent links
    // cannot recurse forever.
    void buildTree(std::int32_t parentId, TreeItem parentItem) { buildTree(parentId, parentItem, dataList_); }
    // Deletes all items, reads the file into the records and builds the tree again; when the
    // read fails the previous records are built again. Returns the result of the read.
    // A file from outside (one switched to, or one that is never written back) has its
    // items that start something ask first (LaunchConsent.h).
    bool reloadData(const Text& path, const Text& format, DataOrigin origin = DataOrigin::Own);
    // Deletes all items and builds the tree again from `records` (in file order), which
    // take the place of every record; the selection and the expanded folders follow the
    // ids, as after a load.
    void replaceTree(std::vector<DataEntry> records);
    // Takes in the file anew after another program changed it, keeping what the user sees
    // by record id: the selection, the folders open or closed (the file's own choice for
    // folders new to us) and the marks in their order. The tree is left untouched unless the
    // file reads whole: false when it cannot be read or reads only in part.
    bool reloadKeepingView(const Text& path, const Text& format, DataOrigin origin);
    // Copies the children of `source` (with their subtrees) under `destination`, with
    // new ids and times. The source subtree is taken before copying begins.
    void copyChildren(TreeItem source, TreeItem destination);
    // Adds the records of `list` (read for import) in a new folder after `target`;
    // null when `list` is empty.
    TreeItem importData(TreeItem target, const DataList& list);
    // Whether the records of `list`, imported after `target` (in their "Imported"
    // folder), would lie inside no more than MAX_FOLDER_DEPTH folders.
    bool importFits(TreeItem target, const DataList& list) const;
    // Whether `item` with its subtree, put under `parent` (null: at the top level), would
    // lie inside no more than MAX_FOLDER_DEPTH folders, so that the file still reads.
    bool fitsUnder(TreeItem parent, TreeItem item) const;
    // The folders that a new child of `folder` lies inside: `folder` and those above it
    // (0 for null or TreeItem::Root, the top level).
    std::size_t nestingBelow(TreeItem folder) const;
    // Moves a data item to the first place among its siblings; returns its new handle.
    TreeItem moveToTop(TreeItem item);
    // Moves an item without children to the first place under `parent` (TreeItem::Root:
    // the top level): a new item with the same record, label and images, the record's
    // parentId set to match; the old item's marks go. Returns the new handle, or the old
    // one when the new item could not be made or the item has children.
    TreeItem moveFirstUnder(TreeItem item, TreeItem parent);
    void collapseAll(TreeItem first);
    // Gives the control its item images once: `iconFile` (the style's icon bitmap,
    // relative to the program folder `folder`) or the built-in item bitmap.
    void loadIcons(const Text& iconFile, const Text& folder);

    // ---- The item "Copy Item" keeps for "Paste Copied Item", across popups. It is
    // forgotten (null) once the item or an ancestor is deleted or moved to a new item,
    // or the tree is reloaded, so a handle of a gone item is never used.
    TreeItem copiedItem() const { return copiedItem_; }
    void setCopiedItem(TreeItem item) { copiedItem_ = item; }
    // Called for each item that leaves the tree outside DeleteData and moveFirstUnder
    // (which call it themselves), before the control deletes it.
    void itemLeaving(TreeItem item);

    // ---- Marks (check boxes)
    void setMark(TreeItem item, bool on);
    void setMarkRecursive(TreeItem item, bool on);
    void toggleMark(TreeItem item);
    // The marked items in the order they were marked, each once.
    const std::vector<TreeItem>& markedItems() const { return markedItems_; }
    // Forgets every mark without touching the check boxes (their items are going or
    // the marks have been used).
    void forgetMarks() { markedItems_.clear(); }

    // ---- Files
    // Writes the whole tree (null `item`) or the item with its subtree. Every format goes
    // through a temporary file that replaces the old one only when complete, so a failed
    // save leaves the previous file whole.
    bool writeFile(const Text& path, const Text& format, TreeItem item);
    // The records of the file in `format` with their ids as the file has them (only
    // missing and repeated ones are given new ids, as a load does), for a merge with the
    // tree; nothing when it does not read, or natively not cleanly (lastFileProblem says
    // why). The tree and its records stay as they are.
    std::optional<std::vector<DataEntry>> readRecordsAsStored(const Text& path, const Text& format);
    // Each record a save of the whole tree writes, in file order.
    void visitSavedTree(const std::function<void(const DataEntry&)>& visit) const { visitSavedRecords(nullptr, visit); }
    // Fills `list` with the records of the file (never the tree's own records: reloadData
    // reads those, with the items deleted first).
    bool readFile(const Text& path, const Text& format, DataList& list);
    // The whole tree (null `item`) or the item with its subtree in `format`, native or a
    // plug-in's, into `writer`, and the written file checked before anything may replace
    // the old one: it exists, holds bytes when records were handed over, and reads back
    // through the same reader to as many records. False when the bytes could not be made
    // or written or the check failed (lastFileProblem says why).
    bool writeRecords(AtomicFileWriter& writer, const Text& format, TreeItem item) const;
    // Why the last readFile or writeRecords failed, in words for the user; empty when the
    // failure has no words of its own (the file system refused, say).
    const Text& lastFileProblem() const { return fileProblem_; }
    // `message` with that reason under it, when there is one: a failure tells it in one box.
    Text withFileProblem(Text message) const {
        if (!fileProblem_.empty()) message += u"\n\n" + fileProblem_;
        return message;
    }
    // How many records the file holds in `format`, read as a load would, without touching
    // the records, the ids or the counters; nothing when it cannot be read (lastFileProblem
    // says why) or, natively, does not read cleanly.
    std::optional<std::size_t> countFileRecords(const Text& path, const Text& format) const;
    // What the last successful readFile found: whether bytes after its last complete
    // record were left unread (never so for a plug-in's format), how many records it
    // gave, and the file as read.
    struct ReadReport {
        bool damaged = false;
        std::size_t records = 0;
        FileIdentity identity;
    };
    const ReadReport& lastRead() const { return lastRead_; }
    // The native file of the whole tree (null `item`) or of the item with its subtree,
    // into `writer`; false when a write failed. `written` counts the records it holds.
    bool writeNativeRecords(AtomicFileWriter& writer, TreeItem item, std::size_t* written = nullptr) const;

    // ---- Plug-in formats (DataPlugins.cpp)
    // Lists the data plug-in libraries of `folder` (the program's own "rw_plugin"), each
    // loaded by its full path for the look and freed again.
    void discoverPlugins(const Text& folder);
    // The first plug-in whose format name is exactly `formatName`; null when none is.
    const PluginInfo* findPlugin(const Text& formatName) const;
    // Reads with the plug-in of `formatName` into `list`, which stays as it was when the
    // plug-in fails or returns records that break the tree (lastFileProblem says why).
    bool readPluginFile(const Text& path, const Text& formatName, DataList& list) {
        return readPluginFile(path, formatName, list, &list == &dataList_ ? ReadAs::Load : ReadAs::Import);
    }
    // Has the plug-in of `formatName` write `list` into the writer's temporary file; the
    // file it replaces stays whole when the plug-in fails.
    bool writePluginRecords(AtomicFileWriter& writer, const Text& formatName, PluginRecordList& list) const;

    // ---- History folders and one-time items (implemented with their subjects)
    void addDataToRecordFolder(const DataEntry& entry);
    TreeItem getOneTimeItem(int mode);
    void processOneTimeItems(TreeItem first, int mode);

    Platform& platform() { return platform_; }

private:
    // A file read to be the tree's records (its ids kept) or to be imported into them
    // (its ids kept clear of theirs).
    enum class ReadAs { Load, Import };
    bool readFile(const Text& path, const Text& format, DataList& list, ReadAs as);
    bool readPluginFile(const Text& path, const Text& formatName, DataList& list, ReadAs as);
    // The plug-in's records of `path`, checked against the rules of the tree, with their
    // ids as the plug-in gave them; nothing (and fileProblem_ says why) when it fails.
    // With `fileExtra`, what the file holds beyond its records (kept for writing it back).
    std::optional<std::vector<DataEntry>> readPluginRecords(const Text& path, const Text& formatName,
                                                            Text* fileExtra = nullptr) const;
    // The check of writeRecords on the writer's finished temporary file.
    bool checkWritten(AtomicFileWriter& writer, const Text& format, std::size_t handedOver) const;
    // buildTree over `list`, which the items point into (the tree's records).
    void buildTree(std::int32_t parentId, TreeItem parentItem, DataList& list);
    // The walk of collectTree: each record of `first`, its following siblings and their
    // subtrees in tree order, with the clearrec rule unless `includeCleared`.
    void visitRecords(TreeItem first, bool includeCleared, const std::function<void(const DataEntry&)>& visit) const;
    // The records a save writes: the whole tree without cleared children (null `item`),
    // or the item, put at the top level, with its subtree.
    void visitSavedRecords(TreeItem item, const std::function<void(const DataEntry&)>& visit) const;
    TreeItem insertItemFor(TreeItem parent, TreeItem insertAfter, DataEntry& entry);
    std::int32_t now() const;

    TreeControl& control_;
    Platform& platform_;
    DataList dataList_;
    std::vector<PluginInfo> plugins_;
    std::vector<TreeItem> markedItems_;  // in the order they were marked, each once
    Text lastRecordedText_;
    ReadReport lastRead_;
    Text fileExtra_;
    mutable Text fileProblem_;  // set by the reads and writes, which are const where they can be
    TreeCounters ownCounters_;
    TreeCounters* counters_ = &ownCounters_;
    ChangeCount ownChanges_;
    ChangeCount* changes_ = &ownChanges_;
    IdBatch* idBatch_ = nullptr;
    TreeItem copiedItem_ = nullptr;
};

}  // namespace v3
