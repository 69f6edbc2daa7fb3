/*
 * Tests how data files are saved, locked and backed up when other programs may touch the same
 * files. A DataFileKeeper is told which file content was loaded, and each save compares that with
 * what is on disk: it replaces the file, skips an unchanged one, or writes a copy beside it after
 * a conflict or a held lock. With a backup folder set, a save first copies the previous file there
 * and rotates the older copies. The clock, the computer name and network shares come from the fake
 * platform, while files and their times are real.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataTreeFixture.h"
#include "base/Format.h"
#include "core/data/DataFile.h"
#include "core/data/Backups.h"
#include "core/data/DataFileKeeper.h"
#include "core/io/FileLock.h"
#include "support/DataFileBytes.h"

namespace v3 {
namespace {

using test::record;

class Keeper : public test::DataTreeTest {
protected:
    // The fixture's folder is new for each test, so the searches below see only what the test
    // itself made.
    Keeper() { path = pathIn("d.v3d"); }

    static void put(const Text& file, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file when put returns.
        std::ofstream(toPath(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string get(const Text& file) {
        // A missing file reads as an empty string, not as an error, so a test that cares about the
        // difference also has to check that the file exists.
        std::ifstream in(toPath(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::function<bool(AtomicFileWriter&)> bytes(std::string content) {
        // Captures its own copy of the content, so the writer function can be called after the
        // argument is gone, and passes on whether the write succeeded.
        return [content](AtomicFileWriter& writer) { return writer.write(content); };
    }
    // A program that has loaded the file as it is now.
    static void load(DataFileKeeper& keeper, const Text& file) {
        // The identity is made from the file's details and its content. A test that skips this
        // step gives the keeper nothing to recognise the file by.
        keeper.loaded(file, identityOf(statFile(file), get(file)));
    }
    // What a save cut short long ago left.
    static void putLeftover(const Text& file) {
        put(file, "x");
        // One minute past the age limit. A newer temporary file might belong to a save still
        // running and is left alone.
        std::filesystem::last_write_time(toPath(file), std::filesystem::file_time_type::clock::now() -
                                                           LEFTOVER_TEMPORARY_AGE - std::chrono::minutes(1));
    }
    std::vector<std::string> namesLike(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& file : filesLike(part)) names.push_back(file.filename().string());
        // The order in which a folder lists its files is not fixed, so the names are sorted before
        // they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::filesystem::path> filesLike(const std::string& part) const {
        std::vector<std::filesystem::path> found;
        // Looks only in the folder of the data file and not in subfolders, so backups kept in a
        // folder below it are not found.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
        return found;
    }

    Text path;
    DataFileKeeper keeper{platform};
};

TEST_F(Keeper, ASaveReplacesOnlyTheFileItLoadedOrLastWrote) {
    put(path, "loaded");
    load(keeper, path);
    EXPECT_EQ(keeper.save(path, bytes("first")), SaveResult::Saved);
    EXPECT_EQ(keeper.save(path, bytes("second")), SaveResult::Saved);  // its own last write
    // The bytes equal those of the last save, so nothing is written.
    EXPECT_EQ(keeper.save(path, bytes("second")), SaveResult::Unchanged);
    EXPECT_EQ(get(path), "second");
    EXPECT_TRUE(filesLike("conflict").empty());
}

// What another program may do to the file meanwhile; none of it is overwritten.
TEST_F(Keeper, AFileChangedOutsideIsKeptAndOursGoesBesideIt) {
    struct Change {
        const char* name;
        std::function<void(const Text&)> apply;
        // Whether the change has to send our content to a separate file.
        bool conflict;
    };
    const Change changes[] = {
        {"rewritten", [](const Text& file) { put(file, "theirs, longer"); }, true},
        {"same size",
         [](const Text& file) {
             // Six bytes, as in "loaded", so the size cannot give the change away. The time is
             // moved five seconds ahead so that it differs even where file times are coarse.
             put(file, "LOADED");
             std::filesystem::last_write_time(std::filesystem::path(file),
                                              std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
         },
         true},
        {"deleted", [](const Text& file) { std::filesystem::remove(std::filesystem::path(file)); }, true},
        {"written again alike",
         [](const Text& file) {
             // The time differs but the content does not, so it is no conflict: in the end the
             // content decides.
             put(file, "loaded");
             std::filesystem::last_write_time(std::filesystem::path(file),
                                              std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Removes the conflict file of the round before. The fake clock stands still, so a file
        // left over would hold the expected name and spoil the count.
        for (const auto& old : filesLike("conflict")) std::filesystem::remove(old);
        put(path, "loaded");
        DataFileKeeper program(platform);
        load(program, path);
        change.apply(path);
        // Taken after the change, since the file is gone in the "deleted" case. The save must then
        // not bring it back under its old name, and our content goes only to the conflict file.
        const bool existed = std::filesystem::exists(std::filesystem::path(path));
        const std::string theirs = existed ? get(path) : std::string();
        Text savedAs;
        const SaveResult result = program.save(path, bytes("ours"), &savedAs);
        if (!change.conflict) {
            EXPECT_EQ(result, SaveResult::Saved);
            EXPECT_EQ(get(path), "ours");
            continue;
        }
        EXPECT_EQ(result, SaveResult::Conflict);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(path)), existed);
        if (existed) EXPECT_EQ(get(path), theirs);
        ASSERT_EQ(filesLike("conflict").size(), 1u);
        EXPECT_EQ(savedAs, filesLike("conflict")[0].u16string());
        // The name keeps the extension at the end, so the copy still opens as a data file. The
        // date is that of the fake clock.
        EXPECT_EQ(std::filesystem::path(savedAs).filename().string(), "d.conflict-19700101-000000.v3d");
        EXPECT_EQ(get(savedAs), "ours");
        // The session's later saves go to its own copy, without another conflict.
        EXPECT_EQ(program.save(path, bytes("ours, later")), SaveResult::Saved);
        EXPECT_EQ(get(savedAs), "ours, later");
        EXPECT_EQ(filesLike("conflict").size(), 1u);
    }
}

TEST_F(Keeper, TwoProgramsSavingOneFileLeaveItWholeInEitherOrder) {
    for (bool firstIsA : {true, false}) {
        SCOPED_TRACE(firstIsA);
        for (const auto& old : filesLike("conflict")) std::filesystem::remove(old);
        put(path, "shared");
        // Both keepers load the same content. The save of the first makes the identity remembered
        // by the second out of date, so the second has to end in a conflict, whichever of the two
        // it is.
        DataFileKeeper a(platform), b(platform);
        load(a, path);
        load(b, path);
        DataFileKeeper& first = firstIsA ? a : b;
        DataFileKeeper& second = firstIsA ? b : a;
        EXPECT_EQ(first.save(path, bytes("first")), SaveResult::Saved);
        Text savedAs;
        EXPECT_EQ(second.save(path, bytes("second"), &savedAs), SaveResult::Conflict);
        EXPECT_EQ(get(path), "first");
        EXPECT_EQ(get(savedAs), "second");
        // Neither the successful save nor the conflict may leave a temporary file or a lock
        // behind.
        EXPECT_TRUE(filesLike(".tmp").empty());
        EXPECT_TRUE(filesLike(".lock").empty());
    }
}

TEST(LockRules, OnlyALiveLockOfThisComputerOrOfAShareIsHonoured) {
    // The lock state holds the age in seconds, whether something foreign lies inside, and the
    // computer named in the note, if there is one.
    struct Case {
        const char* name;
        LockFolderState lock;
        bool onShare;
        LockVerdict verdict;
    };
    // The order of the rules shows in the mixed cases. Age comes first: another computer's lock is
    // stale at 60 seconds but merely not ours at 3. A date in the future is tolerated for 1 second
    // but not for 3600, even on a share. Whether the file lies on a share matters only for a live
    // lock of another computer.
    const Case cases[] = {
        {"fresh, ours", {3, false, u"THIS-PC"}, false, LockVerdict::Honour},
        {"fresh, no note yet (or an earlier version's)", {3, false, std::nullopt}, false, LockVerdict::Honour},
        {"older than the stale time", {21, false, u"THIS-PC"}, false, LockVerdict::Stale},
        {"a second in the future: clocks differ", {-1, false, u"THIS-PC"}, false, LockVerdict::Honour},
        {"dated in the future", {-3600, false, u"OTHER-PC"}, true, LockVerdict::Stale},
        {"a file of a sync tool inside", {3, true, u"THIS-PC"}, false, LockVerdict::Stale},
        {"another computer's, synced into a local folder", {3, false, u"OTHER-PC"}, false, LockVerdict::NotOurs},
        {"another computer's on a share", {3, false, u"OTHER-PC"}, true, LockVerdict::Honour},
        {"another computer's, stale", {60, false, u"OTHER-PC"}, false, LockVerdict::Stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(judgeLock(c.lock, u"THIS-PC", c.onShare), c.verdict);
    }
}

TEST_F(Keeper, ALockThatCannotBeTakenNeverBlocksAndOneHeldIsNamed) {
    const std::filesystem::path lock(FileLock::lockPath(path));
    const auto now = std::filesystem::file_time_type::clock::now();
    struct Case {
        const char* name;
        // How long ago the lock was made. A negative age dates it in the future.
        std::chrono::seconds age;
        const char* holder;     // the note inside; null for none
        const char* otherFile;  // a file of someone else's inside; null for none
        bool onShare;
        SaveResult result;
        // Whether the lock folder is still there after the save. Getting past a lock and removing
        // it are separate things: one that belongs to another computer or holds a foreign file is
        // passed over but stays.
        bool lockStays;
    };
    const Case cases[] = {
        {"fresh, of this computer", std::chrono::seconds(0), "THIS-PC", nullptr, false, SaveResult::LockHeld, true},
        {"stale", std::chrono::minutes(5), nullptr, nullptr, false, SaveResult::Saved, false},
        {"dated in the future", -std::chrono::hours(1), "OTHER-PC", nullptr, false, SaveResult::Saved, false},
        {"a sync tool's file inside", std::chrono::seconds(0), nullptr, "desktop.ini", false, SaveResult::Saved, true},
        {"another computer's, synced here", std::chrono::seconds(0), "OTHER-PC", nullptr, false, SaveResult::Saved,
         true},
        {"another computer's on a share", std::chrono::seconds(0), "OTHER-PC", nullptr, true, SaveResult::LockHeld,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(lock);
        for (const auto& old : filesLike("conflict")) std::filesystem::remove(old);
        // The number of sleeps is checked for each case, so those of the round before must not
        // count.
        platform.clockFake.sleeps.clear();
        // The fake system treats exactly the paths in this set as lying on a network share.
        platform.systemFake.networkShares = c.onShare ? std::set<Text>{path} : std::set<Text>{};
        put(path, "loaded");
        DataFileKeeper fresh(platform);
        load(fresh, path);
        std::filesystem::create_directory(lock);
        if (c.holder) put(FileLock::lockPath(path) + u"/holder", c.holder);
        if (c.otherFile) put(FileLock::lockPath(path) + u"/" + fromAscii(c.otherFile), "[.ShellClassInfo]");
        // Has to come after the files inside are written, because creating a file in a folder
        // renews the folder's time and would make a stale lock look fresh.
        std::filesystem::last_write_time(lock, now - c.age);

        Text savedAs;
        EXPECT_EQ(fresh.save(path, bytes("ours"), &savedAs), c.result);
        EXPECT_EQ(std::filesystem::exists(lock), c.lockStays);
        if (c.result == SaveResult::LockHeld) {
            // When the lock is held the save does not touch the file, but our content is not lost:
            // it goes to the path in savedAs.
            EXPECT_EQ(get(path), "loaded");
            EXPECT_EQ(get(savedAs), "ours");
            EXPECT_GE(platform.clockFake.sleeps.size(), 100u);  // it waited for the holder first
        } else {
            EXPECT_EQ(get(path), "ours");
            EXPECT_LT(platform.clockFake.sleeps.size(), 2u);  // no waiting for what holds nothing
        }
        if (c.otherFile) EXPECT_TRUE(std::filesystem::exists(lock / c.otherFile));  // not ours to remove
        if (c.holder && c.lockStays) EXPECT_EQ(get(FileLock::lockPath(path) + u"/holder"), c.holder);
    }
    // A lock this program takes names its computer, and goes with the save.
    std::filesystem::remove_all(lock);
    // The lock lasts as long as the returned object. It is still in scope at the second attempt
    // below, which therefore gets nothing.
    const std::unique_ptr<FileLock> taken = FileLock::acquire(path, platform.system(), platform.clock(), 0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(get(FileLock::lockPath(path) + u"/holder"), "THIS-PC");
    EXPECT_FALSE(FileLock::acquire(path, platform.system(), platform.clock(), 0));
}

TEST_F(Keeper, ADamagedFileIsCopiedByteForByteAndLeftoversGoAtStart) {
    // The length is given because the bytes contain a zero, at which the string would otherwise
    // end.
    const std::string damaged = std::string(DATA_SIGNATURE_1_1) + std::string("\x01\x00\xFF\xFF\xFF\x7F", 6);
    put(path, damaged);
    const Text copy = keeper.keepDamaged(path);
    EXPECT_EQ(std::filesystem::path(copy).filename().string(), "d.v3d.damaged-19700101-000000");
    EXPECT_EQ(get(copy), damaged);
    EXPECT_EQ(get(path), damaged);
    EXPECT_NE(keeper.keepDamaged(path), copy);  // a second one never replaces the first

    // Only the first two are leftovers of this data file. The others differ in one point each:
    // "nothex" is no hexadecimal number, "e.v3d" is another file, and ".tmpx" is another ending.
    for (const char* name :
         {"d.v3d.tmp", "d.v3d.~0123abcd.tmp", "d.v3d.~nothex.tmp", "e.v3d.tmp", "d.v3d.~0123abcd.tmpx"})
        putLeftover(pathIn(name));
    // Another copy of the program saving the file right now: its temporary is no leftover.
    put(pathIn("d.v3d.~89abcdef.tmp"), "in flight");
    std::filesystem::create_directory(std::filesystem::path(FileLock::lockPath(path)));
    // Five minutes is past the stale time, so tidy removes the lock as well.
    std::filesystem::last_write_time(std::filesystem::path(FileLock::lockPath(path)),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    DataFileKeeper::tidy(path);
    // Of six files two are gone, and the one in flight is among the four that stay because it is
    // new.
    EXPECT_EQ(namesLike(".tmp"), (std::vector<std::string>{"d.v3d.~0123abcd.tmpx", "d.v3d.~89abcdef.tmp",
                                                           "d.v3d.~nothex.tmp", "e.v3d.tmp"}));
    EXPECT_TRUE(filesLike(".lock").empty());
}

BackupFile backupAt(std::int64_t stamp, int counter = 1) {
    // The stamp is the date and time written as one number, so a later backup has a larger stamp.
    // The path is made from it: backupAt(20261223120000) is named b20261223120000-1.
    return {formatText(u"b%d-%d", static_cast<std::int64_t>(stamp), counter), stamp, counter};
}

TEST(BackupRotation, KeepsTheNewestAndTheFirstOfEachLatestDay) {
    struct Case {
        const char* name;
        std::vector<BackupFile> newestFirst;
        std::vector<Text> removed;
    };
    // In the second case 18:00 stays as the newest and 08:00 as the first of its day, while 12:00
    // and 09:00 go. With one backup a day, the five latest days stay, 23 to 27. In the last case
    // the counter orders two backups of one second: 2 is the newest and 1 the first of that day,
    // so both stay.
    const Case cases[] = {
        {"none", {}, {}},
        {"one day, many saves: the newest and the day's first",
         {backupAt(20261223180000), backupAt(20261223120000), backupAt(20261223090000), backupAt(20261223080000)},
         {u"b20261223120000-1", u"b20261223090000-1"}},
        {"seven days: five generations",
         {backupAt(20261227100000), backupAt(20261226100000), backupAt(20261225100000), backupAt(20261224100000),
          backupAt(20261223100000), backupAt(20261222100000), backupAt(20261221100000)},
         {u"b20261222100000-1", u"b20261221100000-1"}},
        {"two in one second", {backupAt(20261223100000, 2), backupAt(20261223100000, 1), backupAt(20261222100000)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backupsToRemove(c.newestFirst), c.removed);
    }
}

TEST_F(Keeper, SavesBackUpThePreviousFileInRotation) {
    const Text folder = pathIn("backup");
    keeper.setBackupFolder(folder);
    put(path, "day 0");
    load(keeper, path);
    // Each save backs up the content it replaces, so the backup made on day 1 holds "day 0" and
    // the one made on day 8 holds "day 7".
    for (int day = 1; day <= 8; ++day) {
        platform.clockFake.local = LocalTime{2026, 12, day, 0, 10, 0, 0, 0};
        ASSERT_EQ(keeper.save(path, bytes("day " + std::to_string(day))), SaveResult::Saved);
    }
    platform.clockFake.local.hour = 11;
    // A second save on day 8 backs up "day 8" at 11:00. The five kept are then that one and the
    // first backups of days 8, 7, 6 and 5, which hold "day 7", "day 6", "day 5" and "day 4".
    ASSERT_EQ(keeper.save(path, bytes("day 8, later")), SaveResult::Saved);
    const std::vector<BackupFile> backups = listBackups(folder, path);
    ASSERT_EQ(backups.size(), BACKUP_GENERATIONS);
    EXPECT_EQ(toPath(backups[0].path).filename().u16string(), u"d." + backupTag(path) + u"-20261208-110000.v3d");
    EXPECT_EQ(get(backups[0].path), "day 8");
    EXPECT_EQ(get(backups[1].path), "day 7");  // day 8's first is the newest itself
    EXPECT_EQ(get(backups[4].path), "day 4");
    EXPECT_TRUE(filesLike(".tmp").empty());

    // The newest that reads cleanly is offered; a damaged one is passed over.
    put(backups[0].path, std::string(DATA_SIGNATURE_1_1) + "junk");
    // A signature without records is a complete, empty data file. It counts as clean because the
    // check asks whether a record count could be made, not whether it is above 0.
    put(backups[1].path, std::string(DATA_SIGNATURE_1_1));
    const auto readsCleanly = [](const Text& backup) {
        const std::optional<std::string> bytes = readFileBytes(backup);
        return bytes && countDataFileRecords(*bytes).has_value();
    };
    EXPECT_EQ(keeper.newestLoadableBackup(path, readsCleanly), backups[1].path);
}

// A data file whose one record is titled `title`.
std::string dataFileTitled(const Text& title) {
    return test::dataFileBytes({record(KIND_PERMANENT, 1, -1, title, u"x")});
}

Text titleIn(const Text& file) {
    std::ifstream in(toPath(file), std::ios::binary);
    const std::optional<std::vector<DataEntry>> records =
        parseDataFile(std::string(std::istreambuf_iterator<char>(in), {}), nullptr);
    // A file that does not parse or has no records gives an empty title, which then fails the
    // comparison in the test.
    return records && !records->empty() ? records->front().title : Text();
}

TEST_F(Keeper, FilesOfOneNameInTwoFoldersKeepTheirBackupsApart) {
    const Text folder = pathIn("backup");
    const Text one = pathIn("one/d.v3d");
    const Text two = pathIn("two/D.v3d");  // another folder; the name's case counts for nothing
    std::filesystem::create_directories(toPath(pathIn("one")));
    std::filesystem::create_directories(toPath(pathIn("two")));
    EXPECT_NE(backupTag(one), backupTag(two));
    // Letter case and a "./" in the path make no difference, so one file reached by two spellings
    // has one set of backups.
    EXPECT_EQ(backupTag(one), backupTag(pathIn("ONE/./d.V3D")));
    EXPECT_EQ(backupTag(u"C:\\Vrilo3\\data.v3d"), u"4a2e8762");  // the names of existing backups depend on it
    // A backup an earlier version made, named without the tag: whose it is cannot be told.
    std::filesystem::create_directories(toPath(folder));
    const Text untagged = folder + u"\\d-20261130-000000.v3d";
    put(untagged, dataFileTitled(u"earlier"));

    DataFileKeeper a(platform), b(platform);
    a.setBackupFolder(folder);
    b.setBackupFolder(folder);
    put(one, dataFileTitled(u"one 0"));
    load(a, one);
    // Seven saves make seven backups, more than are kept, so rotation has run by the time the list
    // is read.
    for (int day = 1; day <= 7; ++day) {
        platform.clockFake.local = LocalTime{2026, 12, day, 0, 10, 0, 0, 0};
        ASSERT_EQ(a.save(one, bytes(dataFileTitled(u"one " + fromAscii(std::to_string(day))))), SaveResult::Saved);
    }
    // While only one file of the name has backups, the untagged one can only be its own:
    // offered after its generations, never rotated away.
    std::vector<BackupFile> ofOne = listBackups(folder, one);
    ASSERT_EQ(ofOne.size(), BACKUP_GENERATIONS + 1);
    EXPECT_TRUE(ofOne.back().untagged);
    EXPECT_EQ(ofOne.back().path, untagged);

    put(two, dataFileTitled(u"two 0"));
    load(b, two);
    // These dates are all later than those of the first file. If rotation went by the name alone,
    // they would push out every backup of the first.
    for (int day = 8; day <= 14; ++day) {
        platform.clockFake.local = LocalTime{2026, 12, day, 0, 10, 0, 0, 0};
        ASSERT_EQ(b.save(two, bytes(dataFileTitled(u"two " + fromAscii(std::to_string(day))))), SaveResult::Saved);
    }
    // Two's rotation left one's generations alone, and each list holds only its own file's.
    ofOne = listBackups(folder, one);
    const std::vector<BackupFile> ofTwo = listBackups(folder, two);
    // The extra entry is gone from the list: now that two files named d.v3d have backups, the
    // untagged one could belong to either.
    ASSERT_EQ(ofOne.size(), BACKUP_GENERATIONS);
    ASSERT_EQ(ofTwo.size(), BACKUP_GENERATIONS);
    for (const BackupFile& backup : ofOne) EXPECT_EQ(titleIn(backup.path).substr(0, 4), u"one ");
    for (const BackupFile& backup : ofTwo) EXPECT_EQ(titleIn(backup.path).substr(0, 4), u"two ");
    EXPECT_TRUE(std::filesystem::exists(toPath(untagged)));  // kept, though no longer offered

    // With the first file gone, the offer is its own newest backup, not the other's.
    std::filesystem::remove(toPath(one));
    const auto anyReads = [](const Text&) { return true; };
    // The backups are found by the tag in their names, which comes from the path, so the data file
    // itself need not exist any more.
    EXPECT_EQ(a.newestLoadableBackup(one, anyReads), ofOne.front().path);
    EXPECT_EQ(b.newestLoadableBackup(two, anyReads), ofTwo.front().path);
}

// A backup copy cut short leaves its temporary file: the next backup of the same data file
// removes it, and leaves alone what is another file's or no temporary at all.
TEST_F(Keeper, ABackupRemovesOnlyItsOwnFilesUnfinishedCopies) {
    const Text folder = pathIn("backup");
    std::filesystem::create_directories(toPath(folder));
    const Text own = u"d." + backupTag(path) + u"-20261130-000000.v3d";
    const Text others = u"d." + backupTag(pathIn("other/d.v3d")) + u"-20261130-000000.v3d";
    // In order: our own unfinished copy, that of a d.v3d in another folder, and a name without the
    // "~" and hexadecimal part. All three are old enough, so only the name decides.
    const std::vector<Text> left = {own + u".~0123abcd.tmp", others + u".~0123abcd.tmp", own + u".tmp"};
    for (const Text& name : left) putLeftover(folder + u"\\" + name);
    // Another copy of the program that shares the folder backing the file up right now.
    const Text inFlight = own + u".~89abcdef.tmp";
    put(folder + u"\\" + inFlight, "in flight");
    put(path, "loaded");
    // Calls the backup step directly, without a save around it.
    ASSERT_TRUE(makeBackup(folder, path, LocalTime{2026, 12, 1, 0, 0, 0, 0, 0}));
    // Only the file at index 0 may be gone.
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(fileExists(folder + u"\\" + left[i]), i != 0) << toUtf8(left[i]);
    EXPECT_TRUE(fileExists(folder + u"\\" + inFlight));
}

TEST_F(Keeper, ABackupThatCannotBeMadeIsToldOnceAndTheSaveGoesOn) {
    const Text folder = pathIn("backup");
    // A file of this name keeps the folder from being created, so each backup in this test fails.
    put(folder, "a file where the folder would be");
    keeper.setBackupFolder(folder);
    put(path, "loaded");
    load(keeper, path);
    EXPECT_FALSE(keeper.takeBackupFailure());
    EXPECT_EQ(keeper.save(path, bytes("first")), SaveResult::Saved);
    EXPECT_EQ(get(path), "first");
    // Asking also clears the failure. The second save fails to make its backup too, but that is
    // not reported again.
    EXPECT_TRUE(keeper.takeBackupFailure());
    EXPECT_EQ(keeper.save(path, bytes("second")), SaveResult::Saved);
    EXPECT_FALSE(keeper.takeBackupFailure());
}

TEST_F(Keeper, ABackupNeverTakesTheNameOfAnotherWhenAllNamesOfASecondAreUsed) {
    const Text folder = pathIn("backup");
    std::filesystem::create_directories(toPath(folder));
    const Text prefix = folder + u"\\d." + backupTag(path);
    const Text base = prefix + u"-19700101-000000";
    // The first backup of a second has no number, and later ones get -2, -3 and so on.
    EXPECT_EQ(timeStampedPath(prefix, u"", u".v3d", platform.clockFake.local), base + u".v3d");
    put(base + u".v3d", "backup 1");
    for (int n = 2; n <= 999; ++n) put(base + formatText(u"-%d.v3d", n), "backup " + std::to_string(n));
    // The numbers end at 999. With all of them used the result is an empty path, and no existing
    // name is given out again.
    EXPECT_EQ(timeStampedPath(prefix, u"", u".v3d", platform.clockFake.local), Text());

    keeper.setBackupFolder(folder);
    put(path, "loaded");
    load(keeper, path);
    EXPECT_EQ(keeper.save(path, bytes("saved")), SaveResult::Saved);
    EXPECT_EQ(get(base + u"-999.v3d"), "backup 999");
    EXPECT_EQ(get(base + u".v3d"), "backup 1");
    // Still the 999 files made above, so the failed backup left no temporary file behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(toPath(folder)), {}), 999);
    EXPECT_TRUE(keeper.takeBackupFailure());
}

}  // namespace
}  // namespace v3
