// The data file is never lost: a file that does not read is never written, a file that
// reads only in part is copied aside before anything replaces it, and a missing, damaged
// or unreadable file offers the newest backup that reads. Saving is DataSaving.cpp's.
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
    tellOfLastEmergencyCopy();

    // A file opened read-only never keeps the questions of its items, so they are asked anew.
    if (tree_->reloadData(init_.dataPath, init_.dataFormat,
                          init_.dataReadOnly ? DataOrigin::Outside : DataOrigin::Own)) {
        watchLoadedDataFile(init_.dataPath, init_.dataFormat);
        return true;
    }
    if (init_.dataPath.empty()) return false;
    // A file that is there but did not read is never written this session.
    if (fileExists(init_.dataPath)) return reportUnreadableDataFile();
    const std::optional<Text> backup = newestLoadableBackup(init_.dataPath, init_.dataFormat);
    if (!backup) return false;
    const Text text = formatText(platform_.system().loadString(IDS_DATA_FILE_MISSING), displayPath(init_.dataPath));
    if (!offerBackup(text, *backup, init_.dataFormat)) return false;
    dataFiles_.loaded(init_.dataPath, FileIdentity{});  // the file is still missing: a save creates it
    rememberBase();
    loadedPath_ = init_.dataPath;
    return true;
}

bool DataSession::reportUnreadableDataFile() {
    System& system = platform_.system();
    const Text path = init_.dataPath;
    const Text reason =
        tree_->lastFileProblem().empty() ? system.loadString(IDS_UNKNOWN_FORMAT) : tree_->lastFileProblem();
    V3_LOG(u"data file not read \"%s\": %s", path, reason);
    const Text text = formatText(system.loadString(IDS_DATA_FILE_UNREADABLE), displayPath(path), reason);
    const auto chooseAnother = [&] {
        showMessage(text + system.loadString(IDS_CHOOSE_ANOTHER_DATA_FILE), MessageIcon::Warning);
        return false;
    };
    const std::optional<Text> backup = newestLoadableBackup(path, init_.dataFormat);
    if (!backup) return chooseAnother();
    if (!askToOpenBackup(text + system.loadString(IDS_UNREADABLE_BACKUP_NOTE), *backup)) return false;
    // The backup takes the file's place only once the file itself is safe beside it.
    const Text copy = dataFiles_.keepDamaged(path);
    if (copy.empty()) return chooseAnother();
    if (!loadBackup(*backup, init_.dataFormat)) return false;
    showMessage(formatText(system.loadString(IDS_UNREADABLE_KEPT_ASIDE), displayPath(copy)), MessageIcon::Information);
    dataFiles_.loaded(path, statFile(path), true);  // kept aside already: no backup of it
    rememberBase();
    loadedPath_ = path;
    return true;
}

std::optional<Text> DataSession::newestLoadableBackup(const Text& path, const Text& format) const {
    return dataFiles_.newestLoadableBackup(path, [this, &format](const Text& backup) {
        return tree_->countFileRecords(backup, format).has_value();
    });
}

void DataSession::watchLoadedDataFile(const Text& path, const Text& format) {
    loadedPath_ = path;
    const CVrilo3Tree::ReadReport report = tree_->lastRead();
    // The first save after a load still makes and compares the bytes: reading may have
    // given ids or mended records, and a plug-in's file is written back in its own form.
    dataFiles_.loaded(path, report.identity, report.damaged);
    rememberBase();
    if (!report.damaged) {
        inStep_ = recordChanges_.stamp();
        return;
    }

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
    const std::optional<Text> backup = newestLoadableBackup(path, format);
    if (!backup) {
        showMessage(text, MessageIcon::Warning);
        return;
    }
    offerBackup(text, *backup, format);
}

bool DataSession::offerBackup(const Text& text, const Text& backup, const Text& format) {
    return askToOpenBackup(text, backup) && loadBackup(backup, format);
}

bool DataSession::askToOpenBackup(Text text, const Text& backup) {
    text += formatText(platform_.system().loadString(IDS_OPEN_NEWEST_BACKUP), displayPath(backup));
    return showAppMessage(platform_, views_.frame(), text, MessageIcon::Warning, MessageButtons::YesNo) ==
           MessageResult::Yes;
}

bool DataSession::loadBackup(const Text& backup, const Text& format) {
    // The backup stays where it is; its records take the place of what was read.
    if (tree_->reloadData(backup, format)) return true;
    showMessage(IDS_UNKNOWN_FORMAT, MessageIcon::Warning);
    return false;
}

}  // namespace v3
