#include "core/data/HistoryFolders.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataOptions.h"
#include "core/data/Titles.h"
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

}  // namespace

void CVrilo3Tree::addDataToRecordFolder(const DataEntry& entry) {
    const Text& text = entry.data;
    std::int32_t number = *recordNumberRef;
    const std::int32_t storedNumber = number;
    const TreeItem first = control_.rootItem();
    V3_LOG(u"addDataToRecordFolder");
    V3_LOG(u"hRootItem:%x TreeSize:%d", handleValue(first), dataList.size());

    const IdBatch ids(*this);  // up to one new record per history folder, and archive folders
    const bool sameAsLast = text == lastRecordedText;
    std::size_t step = 0;
    for (TreeItem item = first; item && step < dataList.size(); ++step) {
        DataEntry* folderEntry = entryOf(item);
        if (folderEntry && (folderEntry->kind & KIND_HISTORY) != 0) {
            const HistoryFolderOptions options = readHistoryFolderOptions(folderEntry->options);
            if (!(sameAsLast && options.duplicationCheck)) {
                if (number == storedNumber) ++number;
                V3_LOG(u"number:%d handle:%x title:%s ID:%d", step, handleValue(item), folderEntry->title,
                       folderEntry->id);
                DataEntry record = entry;
                record.kind = options.addAsOneTime ? KIND_ONETIME : KIND_PERMANENT;
                trimHistoryFolder(*this, item, options.count);
                record.title = historyTitle(text, options, storedNumber);
                if (options.numbered && number > options.count) number = 0;
                if (options.archiveUnit >= 1) archiveHistoryFolder(*this, item, options.archiveUnit);
                V3_LOG(u"AddDataToHistoryFolders %s %s %d", record.title, text, number);
                AddData(item, record, true);
            }
        }
        item = getNextItemInOrder(item);
        if (item == first) break;
    }
    *recordNumberRef = number;
    lastRecordedText = text;
}

}  // namespace v3
