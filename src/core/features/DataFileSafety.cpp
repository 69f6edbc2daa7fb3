// The data file is never lost: a file that reads only in part is copied aside before
// anything replaces it, a missing or damaged file offers the newest backup, and a save
// never overwrites what another program (or a second copy of this one in another
// session) wrote meanwhile.
#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/features/DataSession.h"
#include "core/io/FileIO.h"

namespace v3 {

bool DataSession::openDataFileAtStart() {
    dataFiles_.setBackupFolder(displayPath(init_.userPath + u"\\backup"));
    if (!init_.dataPath.empty()) DataFileKeeper::tidy(init_.dataPath);
    removeLeftoverTemporaries(init_.settingsPath);
    removeLeftoverTemporaries(init_.statePath);

    if (tree_->reloadData(init_.dataPath, init_.dataFormat)) {
        watchLoadedDataFile(init_.dataPath, init_.dataFormat);
        return true;
    }
    // A file of unknown format is the first-start dialog's; only a missing one has backups to offer.
    if (init_.dataPath.empty() || init_.dataFormat != FORMAT_NATIVE || fileExists(init_.dataPath)) return false;
    const std::optional<Text> backup = dataFiles_.newestLoadableBackup(init_.dataPath);
    if (!backup) return false;
    const Text text = formatText(platform_.system().loadString(IDS_DATA_FILE_MISSING), displayPath(init_.dataPath));
    if (!offerBackup(text, *backup)) return false;
    dataFiles_.loaded(init_.dataPath, FileIdentity{});  // the file is still missing: a save creates it
    return true;
}

void DataSession::watchLoadedDataFile(const Text& path, const Text& format) {
    const CVrilo3Tree::ReadReport report = tree_->lastRead();
    dataFiles_.loaded(path, report.identity, report.damaged);
    if (!report.damaged) return;

    V3_LOG(u"damaged data file \"%s\": %d records read", path, report.records);
    System& system = platform_.system();
    const Text copy = dataFiles_.keepDamaged(path);
    if (copy.empty()) {
        // Not even a copy could be made: the file stays as it is, unwritten this session.
        dataFiles_.leaveAlone();
        showMessage(formatText(system.loadString(IDS_DATA_FILE_DAMAGED_NOT_KEPT), displayPath(path), report.records),
                    MessageIcon::Warning);
        return;
    }
    const Text text =
        formatText(system.loadString(IDS_DATA_FILE_DAMAGED), displayPath(path), report.records, displayPath(copy));
    const std::optional<Text> backup = format == FORMAT_NATIVE ? dataFiles_.newestLoadableBackup(path) : std::nullopt;
    if (!backup) {
        showMessage(text, MessageIcon::Warning);
        return;
    }
    offerBackup(text, *backup);
}

bool DataSession::offerBackup(Text text, const Text& backup) {
    System& system = platform_.system();
    text += formatText(system.loadString(IDS_OPEN_NEWEST_BACKUP), displayPath(backup));
    const MessageResult answer =
        showAppMessage(platform_, views_.frame(), text, MessageIcon::Warning, MessageButtons::YesNo);
    if (answer != MessageResult::Yes) return false;
    // The backup stays where it is; its records take the place of what was read.
    if (tree_->reloadData(backup, FORMAT_NATIVE)) return true;
    showMessage(IDS_UNKNOWN_FORMAT, MessageIcon::Warning);
    return false;
}

void DataSession::saveData() {
    if (init_.dataReadOnly || init_.dataPath.empty() || !tree_) return;
    // The format only makes the bytes; backups and the check for changes by other
    // programs are the same for all of them.
    Text savedAs;
    const SaveResult result = dataFiles_.save(
        init_.dataPath,
        [this](AtomicFileWriter& writer) { return tree_->writeRecords(writer, init_.dataFormat, nullptr); }, &savedAs);
    if (result == SaveResult::Failed) {
        showMessage(IDS_SAVE_FAILED, MessageIcon::Warning);
    } else if (result == SaveResult::Conflict) {
        showMessage(formatText(platform_.system().loadString(IDS_DATA_FILE_CONFLICT), displayPath(init_.dataPath),
                               displayPath(savedAs)),
                    MessageIcon::Warning);
    } else {
        V3_LOG(u"wrriten vrilo3 data \"%s\"", savedAs);
    }
}

}  // namespace v3
