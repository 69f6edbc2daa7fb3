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
    fileProblem_.clear();
    std::size_t handedOver = 0;
    if (isNativeFormat(format)) {
        if (!writeNativeRecords(writer, item, &handedOver)) return false;
        return checkWritten(writer, FORMAT_NATIVE, handedOver);
    }
    // The list points at the records themselves; only an exported item, which is handed
    // over as a top-level copy, is kept here.
    PluginRecordList list;
    DataEntry exportedTop;
    visitSavedRecords(item, [&](const DataEntry& entry) {
        ++handedOver;
        if (item && list.empty()) {
            exportedTop = entry;
            list.add(exportedTop);
        } else {
            list.add(entry);
        }
    });
    if (!item) list.setExtra(fileExtra_);  // the whole file: its own members go back into it
    return writePluginRecords(writer, format, list) && checkWritten(writer, format, handedOver);
}

// A writer that says it succeeded may still have written nothing, a part, or bytes that
// do not read: the old file is replaced only by one that reads back whole.
bool CVrilo3Tree::checkWritten(AtomicFileWriter& writer, const Text& format, std::size_t handedOver) const {
    if (!writer.finish()) return false;
    System& system = platform_.system();
    const Text& written = writer.temporaryPath();
    const FileIdentity stat = statFile(written);
    if (!stat.exists) {
        fileProblem_ = system.loadString(IDS_WRITTEN_FILE_MISSING);
        return false;
    }
    if (stat.size == 0) {
        if (handedOver == 0) return true;  // nothing to lose: a format may write no bytes for no records
        fileProblem_ = system.loadString(IDS_WRITTEN_FILE_EMPTY);
        return false;
    }
    const std::optional<std::size_t> readBack = countFileRecords(written, format);
    if (!readBack) {
        const Text why = fileProblem_;
        fileProblem_ = system.loadString(IDS_WRITTEN_FILE_UNREADABLE);
        if (!why.empty()) fileProblem_ += u"\n" + why;
        return false;
    }
    if (*readBack != handedOver) {
        fileProblem_ = formatText(system.loadString(IDS_WRITTEN_FILE_SHORT), *readBack, handedOver);
        return false;
    }
    return true;
}

std::optional<std::size_t> CVrilo3Tree::countFileRecords(const Text& path, const Text& format) const {
    fileProblem_.clear();
    if (format != FORMAT_NATIVE) {
        const std::optional<std::vector<DataEntry>> records = readPluginRecords(path, format);
        if (!records) return std::nullopt;
        return records->size();
    }
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        fileProblem_ = platform_.system().loadString(IDS_READ_CANNOT_OPEN);
        return std::nullopt;
    }
    const std::optional<std::size_t> count = countDataFileRecords(*bytes);
    if (!count) fileProblem_ = platform_.system().loadString(IDS_READ_NOT_DATA_FILE);
    return count;
}

// The records go straight from the tree into the file through a small buffer: no copies
// of 100,000 records and no image of the whole file on the way. A temporary file replaces
// the old one only when it is complete, so a failed save (full disk, read-only file)
// keeps the previous data whole.
bool CVrilo3Tree::writeNativeRecords(AtomicFileWriter& writer, TreeItem item, std::size_t* written) const {
    constexpr std::size_t CHUNK = 256 * 1024;
    std::string bytes;
    bytes.reserve(CHUNK + 4096);
    appendDataFileSignature(bytes);
    bool allWritten = true;
    std::size_t records = 0;
    visitSavedRecords(item, [&](const DataEntry& entry) {
        if (appendDataRecord(bytes, entry)) ++records;
        if (bytes.size() >= CHUNK) {
            allWritten = writer.write(bytes) && allWritten;
            bytes.clear();
        }
    });
    if (written) *written = records;
    return writer.write(bytes) && allWritten;
}

std::optional<std::vector<DataEntry>> CVrilo3Tree::readRecordsAsStored(const Text& path, const Text& format) {
    fileProblem_.clear();
    std::optional<std::vector<DataEntry>> records;
    if (format != FORMAT_NATIVE) {
        records = readPluginRecords(path, format);
        if (records) renumberImport(*records, {}, counters_->nextId, topDownOrder(*records));
        return records;
    }
    System& system = platform_.system();
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        fileProblem_ = system.loadString(IDS_READ_CANNOT_OPEN);
        return std::nullopt;
    }
    DataFileDamage damage;
    records = parseDataFile(
        *bytes, [&system](std::string_view ansi) { return system.ansiToText(ansi); }, &damage);
    // A file cut off (mid-write, or damaged) is never merged: what it lost would be lost.
    if (!records || damage.damaged) {
        fileProblem_ = system.loadString(IDS_READ_NOT_DATA_FILE);
        return std::nullopt;
    }
    IdSet kept;
    replaceZeroIds(*records, kept, counters_->nextId);
    replaceCollidingIds(*records, kept, true, counters_->nextId);
    if (deepestNesting(*records) > MAX_FOLDER_DEPTH) {
        fileProblem_ = formatText(system.loadString(IDS_DATA_FILE_TOO_DEEP), path, MAX_FOLDER_DEPTH);
        return std::nullopt;
    }
    return records;
}

bool CVrilo3Tree::readFile(const Text& path, const Text& format, DataList& list) {
    return readFile(path, format, list, &list == &dataList_ ? ReadAs::Load : ReadAs::Import);
}

bool CVrilo3Tree::readFile(const Text& path, const Text& format, DataList& list, ReadAs as) {
    fileProblem_.clear();
    if (format != FORMAT_NATIVE) return readPluginFile(path, format, list, as);
    System& system = platform_.system();
    if (!hasDataFileExtension(path)) {
        fileProblem_ = system.loadString(IDS_READ_NOT_V3D);
        return false;
    }
    const FileIdentity stat = statFile(path);  // before the read: a change meanwhile shows later
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        fileProblem_ = system.loadString(IDS_READ_CANNOT_OPEN);
        return false;
    }
    DataFileDamage damage;
    std::optional<std::vector<DataEntry>> records = parseDataFile(
        *bytes, [&system](std::string_view ansi) { return system.ansiToText(ansi); }, &damage);
    if (!records) {
        fileProblem_ = system.loadString(IDS_READ_NOT_DATA_FILE);
        return false;
    }
    IdSet loadedIds;
    loadedIds.reserve(dataList_.size());
    for (const DataEntry& entry : dataList_) loadedIds.insert(entry.id);
    const bool loading = as == ReadAs::Load;
    if (loading) {
        // Loading checks each id against the records kept so far.
        replaceZeroIds(*records, loadedIds, counters_->nextId);
        // The cut record had its id given out before the cut showed; later ids follow it.
        if (damage.cutRecordHadZeroId)
            allocateId(counters_->nextId, [&loadedIds](std::int32_t id) { return loadedIds.count(id) != 0; });
        IdSet kept;
        replaceCollidingIds(*records, kept, true, counters_->nextId);
    } else {
        // Importing: ids clear of the loaded data and of each other, links following them.
        renumberImport(*records, loadedIds, counters_->nextId);
    }
    if (deepestNesting(*records) > MAX_FOLDER_DEPTH) {
        // Said by the caller, as every other reason a file did not read.
        fileProblem_ = formatText(system.loadString(IDS_DATA_FILE_TOO_DEEP), path, MAX_FOLDER_DEPTH);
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
