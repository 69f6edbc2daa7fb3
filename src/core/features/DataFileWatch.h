#pragma once
// Live reload: the data file's folder is watched, and a change that another program made
// to the data file (a sync engine bringing another PC's save) is taken in once the folder
// has been quiet for a moment (engines write a temporary file and rename it into place)
// and the program is idle. A file that does not read whole is tried again a few times,
// spaced out; one that stays so is left alone and the user told once. While the tree
// holds changes of ours, the save merges both by record. A sync engine's conflict copy
// that appears beside the file is merged in too.
//
// No thread: a timer on the main frame looks at the folder's notice and the clock.
#include <cstdint>
#include <memory>

#include "base/Text.h"
#include "core/features/AppState.h"
#include "core/features/DataSession.h"
#include "core/features/Views.h"
#include "platform/FileWatching.h"
#include "platform/Platform.h"

namespace v3 {

class DataFileWatch {
public:
    static constexpr std::uint32_t TICK_MS = 250;
    // No change in the folder for this long: the writer is done.
    static constexpr std::uint32_t QUIET_MS = 750;
    // The waits before each new try of a file that did not read whole.
    static constexpr std::uint32_t RETRY_MS[] = {1000, 2000, 4000};

    // `heldBack` (the folder hotkeys, which name tree items) pauses while the tree is rebuilt.
    DataFileWatch(Platform& platform, AppStatus& status, const AppViews& views, DataSession& data, Pausable& heldBack);
    DataFileWatch(const DataFileWatch&) = delete;
    DataFileWatch& operator=(const DataFileWatch&) = delete;

    // From now on: the timer runs and follows the data file the session holds.
    void start();
    void stop();
    // TIMER_DATA_FILE_WATCH.
    void onTimer();

private:
    // A watch over the folder of the file the session holds now (it may have changed).
    void followDataFile();
    bool folderChanged();
    void takeIn();
    // The changed data file read in place of the tree; false while it does not read whole
    // (tried again later, and told once when it stays so).
    bool reload();
    void tellUnreadable(const Text& problem);

    Platform& platform_;
    AppStatus& status_;
    const AppViews& views_;
    DataSession& data_;
    Pausable& heldBack_;
    Text watchedFile_;
    std::unique_ptr<FolderWatch> watch_;
    FileIdentity polled_;  // without a watch: the file as the last tick saw it
    bool pending_ = false;
    std::uint32_t lastChangeMs_ = 0;
    std::uint32_t retryAtMs_ = 0;
    std::size_t failedTries_ = 0;
    bool toldUnreadable_ = false;  // until the file is taken in again
};

}  // namespace v3
