#include "core/data/HistoryFolders.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "base/LogText.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/LaunchConsent.h"
#include "core/data/Titles.h"
#include "core/data/TreeDepth.h"
#include "core/data/TreeWalk.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/Platform.h"

namespace v3 {

HistoryFolderOptions readHistoryFolderOptions(TextView options) {
    HistoryFolderOptions result;
    result.addAsOneTime = getDataOption(options, u"lock") == 0;
    const std::int32_t count = getDataOption(options, u"count");
    result.count = count > 0 ? count : 2;
    const std::int32_t titleLength = getDataOption(options, u"titlelen");
    result.titleLength = titleLength >= 1 && titleLength <= 255 ? titleLength : 32;
    result.numbered = getDataOption(options, u"number") != 0;
    // "classhistory" is the older name; it counts only where the newer one is not written.
    const bool hasArchiveUnit = asciiLower(options).find(u"archiveunit") != Text::npos;
    const std::int32_t unit = getDataOption(options, hasArchiveUnit ? u"archiveunit" : u"classhistory");
    result.archiveUnit = unit >= 1 ? unit : 0;
    result.duplicationCheck = getDataOption(options, u"duplicationcheck") != 0;
    return result;
}

Text historyTitle(TextView text, const HistoryFolderOptions& options, std::int32_t recordNumber) {
    Text title = makeTitle(text, options.titleLength);
    if (options.numbered) title = formatText(u"%02d : %s", recordNumber, title);
    return title;
}

namespace {

std::uintptr_t handleValue(TreeItem item) { return item.value(); }

// Keeps the first `count` - 1 data items of the folder in tree order (the newest, since
// new texts go on top) and deletes every later one, and the folders emptied by that.
// Children are visited before their folder, so a folder is judged after its content.
void trimHistoryFolder(CVrilo3Tree& tree, TreeItem folder, int count) {
    TreeControl& control = tree.control();
    int counter = count;
    walkChildrenFirst(control, control.childItem(folder), [&](TreeItem item) {
        if (counter > 1) {
            const DataEntry* entry = tree.entryOf(item);
            if (entry && entry->isData()) --counter;
        } else if (!control.itemHasChildren(item)) {
            tree.DeleteData(item);
        }
    });
}

// Where a new archive folder goes: above the newest archive folder, so the newest comes
// first; after the data items when there is none yet. Returns the new folder's item.
TreeItem addArchiveFolder(CVrilo3Tree& tree, TreeItem folder, TreeItem firstArchive) {
    DataEntry archive;
    archive.kind = KIND_FOLDER;
    archive.title = tree.platform().system().loadString(IDS_ARCHIVED_HISTORY);
    if (!firstArchive) return tree.AddData(tree.getLastChildData(folder), archive, false);
    const TreeItem before = tree.control().prevSiblingItem(firstArchive);
    // With nothing above the archive folder, the new one must still land inside the
    // history folder, as its first child, not beside it.
    if (!before) return tree.AddData(folder, archive, true);
    return tree.AddData(before, archive, false);
}

// Keeps at most `unit` data items at the folder's top level, moving the oldest into
// archive folders of `unit` items each.
void archiveHistoryFolder(CVrilo3Tree& tree, TreeItem folder, int unit) {
    if (tree.countData(folder, true) < unit) return;
    TreeItem archive = tree.getFirstChildFolder(folder);
    if (!archive || tree.countData(archive, false) >= unit) {
        if (!addArchiveFolder(tree, folder, archive)) return;
        archive = tree.getFirstChildFolder(folder);
        if (!archive) return;
    }
    const TreeItem oldest = tree.getLastChildData(folder);
    if (oldest) tree.moveFirstUnder(oldest, archive);
}

// A history folder found by the first pass, with what tells later whether it is still there.
struct HistoryFolderRef {
    TreeItem item;
    const DataEntry* entry;
    std::int32_t id;
    std::size_t step;  // its place in the walk, for the log
};

// The history folders of the tree in depth-first order, read without changing anything,
// and the highest id of the records seen on the way.
struct HistoryFolderScan {
    std::vector<HistoryFolderRef> folders;
    std::int32_t highestId = std::numeric_limits<std::int32_t>::min();
    std::size_t records = 0;  // records seen: all of them when it equals records().size()
};

HistoryFolderScan scanHistoryFolders(const CVrilo3Tree& tree) {
    HistoryFolderScan scan;
    const TreeItem first = tree.control().rootItem();
    std::size_t step = 0;
    for (TreeItem item = first; item && step < tree.records().size(); ++step) {
        if (const DataEntry* entry = tree.entryOf(item)) {
            ++scan.records;
            scan.highestId = std::max(scan.highestId, entry->id);
            if (entry->kind & KIND_HISTORY) scan.folders.push_back({item, entry, entry->id, step});
        }
        item = tree.getNextItemInOrder(item);
        if (item == first) break;
    }
    return scan;
}

}  // namespace

// The folders are found first and filled afterwards: the same folders in the same order as
// one walk that fills each when it passes it, since what a folder's turn adds or removes
// stays inside that folder and is never a history folder itself.
void CVrilo3Tree::addDataToRecordFolder(const DataEntry& entry) {
    const Text& text = entry.data;
    std::int32_t number = counters_->recordNumber;
    const std::int32_t storedNumber = number;
    V3_LOG(u"addDataToRecordFolder");
    V3_LOG(u"hRootItem:%x TreeSize:%d", handleValue(control_.rootItem()), dataList_.size());

    const HistoryFolderScan scan = scanHistoryFolders(*this);
    // Up to one new record per history folder, and archive folders.
    const IdBatch ids(*this, scan.records == dataList_.size() ? std::optional(scan.highestId) : std::nullopt);
    const bool sameAsLast = text == lastRecordedText_;
    for (const HistoryFolderRef& folder : scan.folders) {
        // A history folder inside another one may have gone with that one's trimming.
        if (!dataList_.contains(folder.entry) || folder.entry->id != folder.id || !(folder.entry->kind & KIND_HISTORY))
            continue;
        const HistoryFolderOptions options = readHistoryFolderOptions(folder.entry->options.get());
        if (sameAsLast && options.duplicationCheck) continue;
        // A record (or an archive of them) deeper than the files keep would stop the data
        // file from loading: such a folder records nothing.
        const std::size_t nesting = nestingBelow(folder.item) + (options.archiveUnit >= 1 ? 1 : 0);
        if (nesting > MAX_FOLDER_DEPTH) {
            V3_LOG(u"history folder too deep %s", logText(folder.entry->title));
            continue;
        }
        if (number == storedNumber) ++number;
        V3_LOG(u"number:%d handle:%x title:%s ID:%d", folder.step, handleValue(folder.item),
               logText(folder.entry->title), folder.id);
        DataEntry record = entry;
        record.kind = options.addAsOneTime ? KIND_ONETIME : KIND_PERMANENT;
        trimHistoryFolder(*this, folder.item, options.count);
        record.title = historyTitle(text, options, storedNumber);
        // Copied from anywhere: a command in it runs only once the user has seen it.
        markOutsideLaunch(record);
        if (options.numbered && number > options.count) number = 0;
        if (options.archiveUnit >= 1) archiveHistoryFolder(*this, folder.item, options.archiveUnit);
        V3_LOG(u"AddDataToHistoryFolders %s %s %d", logText(record.title), logText(text), number);
        AddData(folder.item, record, true);
    }
    counters_->recordNumber = number;
    lastRecordedText_ = text;
}

}  // namespace v3
