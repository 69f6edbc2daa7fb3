// Another program's change of the data file (a sync engine bringing another PC's save) is
// taken in while the program is idle, keeping what the user sees; our own saves, a file
// still being written and a file that does not read are not.
#include <chrono>
#include <filesystem>

#include "StartupFixture.h"
#include "core/data/DataFile.h"

namespace v3 {
namespace {

const std::vector<DataEntry> RECORDS{
    record(KIND_FOLDER, 10, -1, u"Folder"),          record(KIND_PERMANENT, 11, 10, u"in folder", u"A"),
    record(KIND_PERMANENT, 12, -1, u"second", u"B"), record(KIND_PERMANENT, 13, -1, u"third", u"C"),
    record(KIND_FOLDER, 14, -1, u"Closed"),          record(KIND_PERMANENT, 15, 14, u"in closed", u"D"),
};

class DataFileWatchTest : public Startup {
protected:
    void SetUp() override {
        ConfigFolder::write(dataFile(), dataFileBytes(RECORDS));
        writeState(programPath("data.v3d"), false);
        platform.systemFake.strings[IDS_DATA_FILE_RELOAD_FAILED] = u"%s|%s";
        ASSERT_TRUE(start());
        ASSERT_FALSE(platform.fileWatchingFake.watched.empty());
        EXPECT_EQ(platform.fileWatchingFake.watched.back(),
                  programPath("data.v3d").substr(0, programPath("data.v3d").rfind(u'\\')));
    }
    std::filesystem::path dataFile() const { return folder.program() / "data.v3d"; }
    CVrilo3Tree& tree() { return *app.data().tree(); }
    // Another program writes the data file; the folder's notice comes.
    void writtenOutside(const std::string& bytes) {
        ConfigFolder::write(dataFile(), bytes);
        platform.fileWatchingFake.changeIn(platform.fileWatchingFake.watched.back());
    }
    // `ms` pass, then the watch's timer.
    void tickAfter(std::uint32_t ms) {
        platform.clockFake.tick += ms;
        QueuedMessage timer{kFrame, msg::kTimer, TIMER_DATA_FILE_WATCH, 0};
        EXPECT_TRUE(app.PreTranslateMessage(timer));
    }
    void quietFor(std::uint32_t ms) {
        for (std::uint32_t passed = 0; passed < ms; passed += DataFileWatch::TICK_MS) tickAfter(DataFileWatch::TICK_MS);
    }
    TreeItem itemOf(std::int32_t id) {
        const TreeItem first = tree().getNextItemInOrder(nullptr);
        TreeItem item = first;
        do {
            if (tree().entryOf(item)->id == id) return item;
            item = tree().getNextItemInOrder(item);
        } while (item && item != first);  // the walk starts again after the last item
        return nullptr;
    }
    std::vector<std::int32_t> markedIds() {
        std::vector<std::int32_t> ids;
        for (TreeItem item : tree().markedItems()) ids.push_back(tree().entryOf(item)->id);
        return ids;
    }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.program()),
                                                      std::filesystem::directory_iterator()));
    }
};

TEST_F(DataFileWatchTest, ReloadKeepsSelectionOpenFoldersAndMarksByIdAndWritesNothingAfter) {
    // What the user left: the first folder opened, "second" selected, "third" and "second" marked.
    tree().findRecord(10)->kind |= KIND_EXPANDED;
    tree().control().expand(itemOf(10), true);
    tree().control().selectItem(itemOf(12));
    tree().counters().selectId = 12;
    tree().control().enableCheckBoxes();
    tree().setMark(itemOf(13), true);
    tree().setMark(itemOf(12), true);
    app.data().saveData();  // what a popup's end does

    // The other PC: a new item, a title changed, its own choice of open folders.
    std::vector<DataEntry> theirs = RECORDS;
    theirs[3].title = u"third, edited";
    theirs[4].kind |= KIND_EXPANDED;
    theirs.push_back(record(KIND_PERMANENT, 16, 10, u"new there", u"E"));
    writtenOutside(dataFileBytes(theirs));
    quietFor(DataFileWatch::QUIET_MS + DataFileWatch::TICK_MS);

    ASSERT_NE(tree().findRecord(16), nullptr);
    EXPECT_EQ(tree().findRecord(13)->title, u"third, edited");
    EXPECT_TRUE(tree().control().isExpanded(itemOf(10)));
    EXPECT_FALSE(tree().control().isExpanded(itemOf(14)));  // ours wins for a folder we knew
    EXPECT_EQ(tree().control().selectedItem(), itemOf(12));
    EXPECT_EQ(markedIds(), (std::vector<std::int32_t>{13, 12}));
    EXPECT_TRUE(tree().control().isChecked(itemOf(13)));
    EXPECT_TRUE(platform.dialogsFake.messages.empty());

    // Nothing of ours changed since: the exit writes nothing, so no copy goes aside.
    const std::size_t files = filesInFolder();
    const std::string taken = *ConfigFolder::read(dataFile());
    app.OnExit();
    EXPECT_EQ(*ConfigFolder::read(dataFile()), taken);
    EXPECT_EQ(filesInFolder(), files);
}

TEST_F(DataFileWatchTest, OurOwnSaveIsNotTakenInAgain) {
    const DataEntry* before = tree().findRecord(12);
    tree().AddData(itemOf(12), record(KIND_PERMANENT, 0, -1, u"mine", u"M"), false);
    app.data().saveData();
    platform.fileWatchingFake.changeIn(platform.fileWatchingFake.watched.back());
    quietFor(DataFileWatch::QUIET_MS * 4);
    EXPECT_EQ(tree().findRecord(12), before);  // the same records: no reload
    EXPECT_EQ(tree().records().size(), RECORDS.size() + 1);
}

TEST_F(DataFileWatchTest, ChangesAreTakenInOnlyOnceTheFolderIsQuietAndTheProgramIdle) {
    std::vector<DataEntry> theirs = RECORDS;
    theirs.push_back(record(KIND_PERMANENT, 16, -1, u"new there", u"E"));
    writtenOutside(dataFileBytes(theirs));
    // The engine goes on writing: each notice starts the quiet time again.
    for (int i = 0; i < 6; ++i) {
        tickAfter(DataFileWatch::QUIET_MS / 2);
        platform.fileWatchingFake.changeIn(platform.fileWatchingFake.watched.back());
    }
    tickAfter(DataFileWatch::QUIET_MS / 2);
    EXPECT_EQ(tree().findRecord(16), nullptr);

    {
        const StateScope popup(app.status(), AppState::Popup);
        quietFor(DataFileWatch::QUIET_MS * 2);
        EXPECT_EQ(tree().findRecord(16), nullptr);  // never under the popup
    }
    tickAfter(DataFileWatch::TICK_MS);
    EXPECT_NE(tree().findRecord(16), nullptr);
}

TEST_F(DataFileWatchTest, AFileCutShortIsTriedAgainAndTakenInWhenWhole) {
    std::vector<DataEntry> theirs = RECORDS;
    theirs.push_back(record(KIND_PERMANENT, 16, -1, u"new there", u"E"));
    const std::string whole = dataFileBytes(theirs);
    writtenOutside(whole.substr(0, whole.size() - 3));
    quietFor(DataFileWatch::QUIET_MS + DataFileWatch::TICK_MS);
    EXPECT_EQ(tree().findRecord(16), nullptr);  // never a part
    EXPECT_EQ(tree().records().size(), RECORDS.size());

    // The writer finishes without a notice the watch sees (it came while we read).
    ConfigFolder::write(dataFile(), whole);
    quietFor(DataFileWatch::RETRY_MS[0]);
    EXPECT_NE(tree().findRecord(16), nullptr);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
}

TEST_F(DataFileWatchTest, AFileThatStaysUnreadableIsLeftAloneAndSaidOnce) {
    const std::uint32_t allTries = DataFileWatch::QUIET_MS + DataFileWatch::RETRY_MS[0] + DataFileWatch::RETRY_MS[1] +
                                   DataFileWatch::RETRY_MS[2] + 4 * DataFileWatch::TICK_MS;
    for (int round = 0; round < 2; ++round) {
        writtenOutside("Vrilo3Data9.9" + std::string(40 + round, 'x'));
        quietFor(allTries);
    }
    EXPECT_EQ(tree().records().size(), RECORDS.size());
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], programPath("data.v3d") + u"|#" + fromAscii(std::to_string(IDS_READ_NOT_DATA_FILE)));
    EXPECT_TRUE(app.status().idle());

    // Readable again: taken in.
    std::vector<DataEntry> theirs = RECORDS;
    theirs.push_back(record(KIND_PERMANENT, 16, -1, u"new there", u"E"));
    writtenOutside(dataFileBytes(theirs));
    quietFor(DataFileWatch::QUIET_MS + DataFileWatch::TICK_MS);
    EXPECT_NE(tree().findRecord(16), nullptr);
}

TEST_F(DataFileWatchTest, UnsavedChangesOfOursAreMergedWithTheirsAndWritten) {
    tree().AddData(itemOf(12), record(KIND_PERMANENT, 0, -1, u"mine", u"M"), false);
    std::vector<DataEntry> theirs = RECORDS;
    theirs.push_back(record(KIND_PERMANENT, 16, -1, u"new there", u"E"));
    writtenOutside(dataFileBytes(theirs));
    quietFor(DataFileWatch::QUIET_MS * 2);
    EXPECT_NE(tree().findRecord(16), nullptr);
    EXPECT_EQ(tree().records().size(), RECORDS.size() + 2);
    const std::string merged = *ConfigFolder::read(dataFile());
    EXPECT_NE(merged.find("n\0e\0w\0 \0t\0h\0e\0r\0e", 0, 18), std::string::npos);
    EXPECT_NE(merged.find("m\0i\0n\0e\0", 0, 8), std::string::npos);
    EXPECT_TRUE(app.status().idle());
}

// An engine that found the file changed on both PCs sets ours aside as its conflict copy and
// puts the other PC's version in place. A copy of the file as it is waits for that; then the
// copy is merged into theirs (the backup our save made is the base both had), one record
// changed on both keeps both versions, and the user is told.
TEST_F(DataFileWatchTest, OurVersionMovedIntoAnEnginesConflictCopyIsMergedIntoTheirs) {
    platform.systemFake.strings[IDS_ENGINE_COPIES_MERGED] = u"%s|%s|%s";
    platform.systemFake.strings[IDS_ENGINE_COPIES_CONFLICTS] = u"|%d|%s";
    platform.systemFake.strings[IDS_MERGE_CONFLICT_MARK] = u" [both]";
    // The file as both PCs had it was written long before either changed it.
    std::filesystem::last_write_time(dataFile(), std::filesystem::last_write_time(dataFile()) - std::chrono::hours(24));
    tree().findRecord(12)->title = u"second, ours";
    tree().AddData(itemOf(13), record(KIND_PERMANENT, 0, -1, u"mine", u"M"), false);
    app.data().saveData();

    const std::filesystem::path copy = folder.program() / "data.sync-conflict-20270103-081123-ABCDEF1.v3d";
    std::filesystem::copy_file(dataFile(), copy);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(dataFile()));
    platform.fileWatchingFake.changeIn(platform.fileWatchingFake.watched.back());
    quietFor(DataFileWatch::QUIET_MS + 2 * DataFileWatch::TICK_MS);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_TRUE(messageTexts().empty());

    std::vector<DataEntry> theirs = RECORDS;
    theirs[2].title = u"second, theirs";
    theirs[3].title = u"third, theirs";
    writtenOutside(dataFileBytes(theirs));
    quietFor(DataFileWatch::QUIET_MS + 2 * DataFileWatch::TICK_MS);

    const auto saved = parseDataFile(ConfigFolder::read(dataFile()).value_or(""), nullptr);
    ASSERT_TRUE(saved);
    std::vector<Text> titles;
    for (const DataEntry& entry : *saved) titles.push_back(entry.title);
    EXPECT_EQ(titles, (std::vector<Text>{u"Folder", u"in folder", u"second, theirs", u"second, ours [both]",
                                         u"third, theirs", u"mine", u"Closed", u"in closed"}));
    EXPECT_EQ(tree().records().size(), titles.size());
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(std::filesystem::exists(folder.program() / "backup" / copy.filename()));
    EXPECT_EQ(messageTexts(), std::vector<Text>{programPath("data.v3d") + u"|" + copy.filename().u16string() + u"|" +
                                                programPath("backup") + u"|1| [both]"});
    EXPECT_TRUE(app.status().idle());

    // The other PC merged the same copy and saved at the same moment: the engine's next copy
    // holds the same records, ours beside theirs under the other PC's id. Nothing new: the
    // copy goes to the backups and the user is not told again.
    std::vector<DataEntry> otherMerge = *saved;
    for (DataEntry& entry : otherMerge)
        if (entry.title == u"second, ours [both]") entry.id = 777;
    const std::filesystem::path again = folder.program() / "data.sync-conflict-20270103-081125-ABCDEF2.v3d";
    const std::string merged = *ConfigFolder::read(dataFile());
    ConfigFolder::write(again, dataFileBytes(otherMerge));
    platform.fileWatchingFake.changeIn(platform.fileWatchingFake.watched.back());
    quietFor(DataFileWatch::QUIET_MS + 2 * DataFileWatch::TICK_MS);
    EXPECT_FALSE(std::filesystem::exists(again));
    EXPECT_TRUE(std::filesystem::exists(folder.program() / "backup" / again.filename()));
    EXPECT_EQ(*ConfigFolder::read(dataFile()), merged);
    EXPECT_EQ(tree().records().size(), titles.size());
    EXPECT_EQ(messageTexts().size(), 1u);
}

TEST_F(DataFileWatchTest, AFolderWithoutNoticesIsLookedAtOnEachTick) {
    // Switched to a file in a folder that gives no notices.
    const std::filesystem::path other = folder.program() / "share";
    std::filesystem::create_directories(other);
    ConfigFolder::write(other / "data.v3d", dataFileBytes(RECORDS));
    const Text otherPath = ConfigFolder::windowsPath(other / "data.v3d");
    platform.fileWatchingFake.refused.insert(ConfigFolder::windowsPath(other));
    answerFile(otherPath);
    ASSERT_TRUE(app.data().SelectFile());
    tickAfter(DataFileWatch::TICK_MS);
    EXPECT_EQ(platform.fileWatchingFake.watched.back(), ConfigFolder::windowsPath(other));

    std::vector<DataEntry> theirs = RECORDS;
    theirs.push_back(record(KIND_PERMANENT, 16, -1, u"new there", u"E"));
    ConfigFolder::write(other / "data.v3d", dataFileBytes(theirs));
    quietFor(DataFileWatch::QUIET_MS + 2 * DataFileWatch::TICK_MS);
    EXPECT_NE(tree().findRecord(16), nullptr);
}

}  // namespace
}  // namespace v3
