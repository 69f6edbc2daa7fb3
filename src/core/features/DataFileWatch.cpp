#include "core/features/DataFileWatch.h"

#include <iterator>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/EngineConflicts.h"
#include "core/features/Messages.h"
#include "core/io/FileIO.h"

namespace v3 {

namespace {

Text folderOf(const Text& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == Text::npos ? Text(u".") : path.substr(0, slash);
}

// Ticks run in a 32-bit millisecond count that wraps: differences stay right across it.
bool reached(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; }

}  // namespace

DataFileWatch::DataFileWatch(Platform& platform, AppStatus& status, const AppViews& views, DataSession& data,
                             Pausable& heldBack)
    : platform_(platform), status_(status), views_(views), data_(data), heldBack_(heldBack) {}

void DataFileWatch::start() {
    followDataFile();
    platform_.timers().setTimer(views_.frame(), TIMER_DATA_FILE_WATCH, TICK_MS);
}

void DataFileWatch::stop() {
    platform_.timers().killTimer(views_.frame(), TIMER_DATA_FILE_WATCH);
    watch_.reset();
    watchedFile_.clear();
}

void DataFileWatch::followDataFile() {
    const Text& file = data_.loadedPath();
    if (file == watchedFile_) return;
    watchedFile_ = file;
    watch_.reset();
    pending_ = false;
    failedTries_ = 0;
    toldUnreadable_ = false;
    if (file.empty()) return;
    watch_ = platform_.fileWatching().watchFolder(folderOf(file));
    // A folder that gives no notices (some network shares) is looked at on each tick.
    if (!watch_) V3_LOG(u"no notices for the folder of \"%s\": looked at on each tick", file);
    polled_ = statFile(file);
}

bool DataFileWatch::folderChanged() {
    if (watch_) return watch_->takeChange();
    const FileIdentity now = statFile(watchedFile_);
    if (now == polled_) return false;
    polled_ = now;
    return true;
}

void DataFileWatch::onTimer() {
    followDataFile();
    if (watchedFile_.empty()) return;
    const std::uint32_t now = platform_.clock().tickMs();
    if (folderChanged()) {
        pending_ = true;
        lastChangeMs_ = now;
        failedTries_ = 0;
        retryAtMs_ = now;
    }
    if (!pending_ || !reached(now, lastChangeMs_ + QUIET_MS) || !reached(now, retryAtMs_)) return;
    // Never under the popup, a dialog, a paste or a recording: the next idle tick takes it.
    if (!status_.idle()) return;
    takeIn();
}

void DataFileWatch::takeIn() {
    // The data file first: an engine that finds it changed on two PCs puts the other PC's
    // version in place and ours into its conflict copy, which only then has the other
    // version to be merged with (the tree still holds ours, the copy's own records).
    if (data_.dataFileChangedOutside()) {
        if (data_.hasOwnChanges()) {
            // Ours and theirs, merged by record and written: the save does that.
            V3_LOG(u"data file changed outside while ours are unsaved \"%s\"", watchedFile_);
            BusyScope merging(status_, &heldBack_);
            data_.saveData();
        } else if (!reload()) {
            return;
        }
    }
    pending_ = false;  // also for our own save, or a file only touched
    // A sync engine's conflict copy that appeared beside the file is merged in now. Busy
    // only then: the folder changes often (the program's own files may lie there), and a
    // hotkey that comes while busy is not taken.
    if (!findEngineConflictCopies(watchedFile_).empty()) {
        BusyScope merging(status_, &heldBack_);
        data_.mergeEngineConflictCopies();
    }
}

bool DataFileWatch::reload() {
    Text problem;
    bool reloaded = false;
    {
        BusyScope reloading(status_, &heldBack_);
        reloaded = data_.reloadChangedDataFile(problem);
    }
    if (reloaded) {
        toldUnreadable_ = false;
        polled_ = statFile(watchedFile_);
        return true;
    }
    if (failedTries_ < std::size(RETRY_MS)) {
        retryAtMs_ = platform_.clock().tickMs() + RETRY_MS[failedTries_++];
        return false;
    }
    pending_ = false;
    tellUnreadable(problem);
    return false;
}

void DataFileWatch::tellUnreadable(const Text& problem) {
    if (toldUnreadable_) return;
    toldUnreadable_ = true;
    BusyScope telling(status_);  // no popup over the box
    data_.showMessage(formatText(platform_.system().loadString(IDS_DATA_FILE_RELOAD_FAILED), displayPath(watchedFile_),
                                 problem),
                      MessageIcon::Warning);
}

}  // namespace v3
