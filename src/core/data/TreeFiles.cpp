// readFile and writeFile: the native data file, or the plug-in of the format name.
#include <string>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFile.h"
#include "core/data/IdRules.h"
#include "core/data/PluginRecords.h"
#include "core/data/TreeDepth.h"
#include "core/data/Vrilo3Tree.h"
#include "core/io/FileIO.h"
#include "platform/Platform.h"

namespace v3 {

namespace {

bool isNativeFormat(const Text& format) { return format == FORMAT_NATIVE || format == FORMAT_NATIVE_1_1; }

}  // namespace

void CVrilo3Tree::visitSavedRecords(TreeItem item, const std::function<void(const DataEntry&)>& visit) const {
    if (!item) {
        visitRecords(control_.rootItem(), false, visit);
        return;
    }
    const DataEntry* entry = entryOf(item);
    if (!entry) return;
    DataEntry top = *entry;
    top.parentId = TOP_LEVEL_PARENT;  // an exported subtree starts at the top level
    visit(top);
    visitRecords(control_.childItem(item), false, visit);
}

bool CVrilo3Tree::writeFile(const Text& path, const Text& format, TreeItem item) {
    AtomicFileWriter writer(platform_.system(), path);
    if (!writeRecords(writer, format, item) || !writer.commit()) return false;
    V3_LOG(u"wrriten data \"%s\" %s", path, format);
    return true;
}

bool CVrilo3Tree::writeRecords(AtomicFileWriter& writer, const Text& format, TreeItem item) const {
    if (isNativeFormat(format)) return writeNativeRecords(writer, item);
    // The list points at the records themselves; only an exported item, which is handed
    // over as a top-level copy, is kept here.
    PluginRecordList list;
    DataEntry exportedTop;
    visitSavedRecords(item, [&](const DataEntry& entry) {
        if (item && list.empty()) {
            exportedTop = entry;
            list.add(exportedTop);
        } else {
            list.add(entry);
        }
    });
    if (!item) list.setExtra(fileExtra_);  // the whole file: its own members go back into it
    return writePluginRecords(writer, format, list);
}

// The records go straight from the tree into the file through a small buffer: no copies
// of 100,000 records and no image of the whole file on the way. A temporary file replaces
// the old one only when it is complete, so a failed save (full disk, read-only file)
// keeps the previous data whole.
bool CVrilo3Tree::writeNativeRecords(AtomicFileWriter& writer, TreeItem item) const {
    constexpr std::size_t CHUNK = 256 * 1024;
    std::string bytes;
    bytes.reserve(CHUNK + 4096);
    appendDataFileSignature(bytes);
    bool written = true;
    visitSavedRecords(item, [&](const DataEntry& entry) {
        appendDataRecord(bytes, entry);
        if (bytes.size() >= CHUNK) {
            written = writer.write(bytes) && written;
            bytes.clear();
        }
    });
    return writer.write(bytes) && written;
}

bool CVrilo3Tree::readFile(const Text& path, const Text& format, DataList& list) {
    if (format != FORMAT_NATIVE) return readPluginFile(path, format, list);
    if (!hasDataFileExtension(path)) return false;
    const FileIdentity stat = statFile(path);  // before the read: a change meanwhile shows later
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) return false;
    System& system = platform_.system();
    DataFileDamage damage;
    std::optional<std::vector<DataEntry>> records = parseDataFile(
        *bytes, [&system](std::string_view ansi) { return system.ansiToText(ansi); }, &damage);
    if (!records) return false;
    const bool cutRecordHadZeroId = damage.cutRecordHadZeroId;

    IdSet loadedIds;
    loadedIds.reserve(dataList_.size());
    for (const DataEntry& entry : dataList_) loadedIds.insert(entry.id);
    replaceZeroIds(*records, loadedIds, counters_->nextId);
    // The cut record had its id given out before the cut showed; later ids follow it.
    if (cutRecordHadZeroId) allocateId(counters_->nextId, [&loadedIds](std::int32_t id) { return loadedIds.count(id) != 0; });

    // Loading checks each id against the records kept so far; importing against the
    // data already loaded.
    const bool loading = &list == &dataList_;
    IdSet used = loading ? IdSet{} : std::move(loadedIds);
    replaceCollidingIds(*records, used, loading, counters_->nextId);
    if (deepestNesting(*records) > MAX_FOLDER_DEPTH) {
        platform_.dialogs().messageBox(
            0, formatText(system.loadString(IDS_DATA_FILE_TOO_DEEP), path, MAX_FOLDER_DEPTH),
            system.loadString(IDS_APP_TITLE), MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    list.clear();
    for (DataEntry& entry : *records) list.append(std::move(entry));
    if (loading) fileExtra_.clear();

    lastRead_ = {damage.damaged, list.size(), identityOf(stat, *bytes)};
    V3_LOG(u"read vrilo3 data \"%s\" %d", path, list.size());
    return true;
}

}  // namespace v3
