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

namespace v3 {
namespace {

using test::record;

class Keeper : public test::DataTreeTest {
protected:
    Keeper() { path = pathIn("d.v3d"); }

    static void put(const Text& file, const std::string& bytes) {
        std::ofstream(toPath(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string get(const Text& file) {
        std::ifstream in(toPath(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::function<bool(AtomicFileWriter&)> bytes(std::string content) {
        return [content](AtomicFileWriter& writer) { return writer.write(content); };
    }
    // A program that has loaded the file as it is now.
    static void load(DataFileKeeper& keeper, const Text& file) {
        keeper.loaded(file, identityOf(statFile(file), get(file)));
    }
    std::vector<std::filesystem::path> filesLike(const std::string& part) const {
        std::vector<std::filesystem::path> found;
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
    EXPECT_EQ(keeper.save(path, bytes("second")), SaveResult::Unchanged);
    EXPECT_EQ(get(path), "second");
    EXPECT_TRUE(filesLike("conflict").empty());
}

// What another program may do to the file meanwhile; none of it is overwritten.
TEST_F(Keeper, AFileChangedOutsideIsKeptAndOursGoesBesideIt) {
    struct Change {
        const char* name;
        std::function<void(const Text&)> apply;
        bool conflict;
    };
    const Change changes[] = {
        {"rewritten", [](const Text& file) { put(file, "theirs, longer"); }, true},
        {"same size", [](const Text& file) { put(file, "LOADED"); std::filesystem::last_write_time(std::filesystem::path(file), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5)); }, true},
        {"deleted", [](const Text& file) { std::filesystem::remove(std::filesystem::path(file)); }, true},
        {"written again alike", [](const Text& file) { put(file, "loaded"); std::filesystem::last_write_time(std::filesystem::path(file), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5)); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        for (const auto& old : filesLike("conflict")) std::filesystem::remove(old);
        put(path, "loaded");
        DataFileKeeper program(platform);
        load(program, path);
        change.apply(path);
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
        EXPECT_TRUE(filesLike(".tmp").empty());
        EXPECT_TRUE(filesLike(".lock").empty());
    }
}

TEST_F(Keeper, ALockHeldElsewhereSendsOursAsideAndAStaleOneIsTakenOver) {
    put(path, "loaded");
    load(keeper, path);
    const std::filesystem::path lock(FileLock::lockPath(path));
    std::filesystem::create_directory(lock);
    EXPECT_EQ(keeper.save(path, bytes("ours")), SaveResult::Conflict);
    EXPECT_EQ(get(path), "loaded");
    EXPECT_GE(platform.clockFake.sleeps.size(), 100u);  // it waited for the holder first

    std::filesystem::last_write_time(lock, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    DataFileKeeper fresh(platform);
    load(fresh, path);
    EXPECT_EQ(fresh.save(path, bytes("ours")), SaveResult::Saved);
    EXPECT_EQ(get(path), "ours");
    EXPECT_FALSE(std::filesystem::exists(lock));
}

TEST_F(Keeper, ADamagedFileIsCopiedByteForByteAndLeftoversGoAtStart) {
    const std::string damaged = std::string(DATA_SIGNATURE_1_1) + std::string("\x01\x00\xFF\xFF\xFF\x7F", 6);
    put(path, damaged);
    const Text copy = keeper.keepDamaged(path);
    EXPECT_EQ(std::filesystem::path(copy).filename().string(), "d.v3d.damaged-19700101-000000");
    EXPECT_EQ(get(copy), damaged);
    EXPECT_EQ(get(path), damaged);
    EXPECT_NE(keeper.keepDamaged(path), copy);  // a second one never replaces the first

    for (const char* name : {"d.v3d.tmp", "d.v3d.~0123abcd.tmp", "d.v3d.~nothex.tmp", "e.v3d.tmp", "d.v3d.~0123abcd.tmpx"})
        put(pathIn(name), "x");
    std::filesystem::create_directory(std::filesystem::path(FileLock::lockPath(path)));
    std::filesystem::last_write_time(std::filesystem::path(FileLock::lockPath(path)),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    DataFileKeeper::tidy(path);
    std::vector<std::string> left;
    for (const auto& entry : filesLike(".tmp")) left.push_back(entry.filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"d.v3d.~0123abcd.tmpx", "d.v3d.~nothex.tmp", "e.v3d.tmp"}));
    EXPECT_TRUE(filesLike(".lock").empty());
}

BackupFile backupAt(std::int64_t stamp, int counter = 1) {
    return {formatText(u"b%d-%d", static_cast<std::int64_t>(stamp), counter), stamp, counter};
}

TEST(BackupRotation, KeepsTheNewestAndTheFirstOfEachLatestDay) {
    struct Case {
        const char* name;
        std::vector<BackupFile> newestFirst;
        std::vector<Text> removed;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one day, many saves: the newest and the day's first",
         {backupAt(20261223180000), backupAt(20261223120000), backupAt(20261223090000), backupAt(20261223080000)},
         {u"b20261223120000-1", u"b20261223090000-1"}},
        {"seven days: five generations",
         {backupAt(20261227100000), backupAt(20261226100000), backupAt(20261225100000), backupAt(20261224100000),
          backupAt(20261223100000), backupAt(20261222100000), backupAt(20261221100000)},
         {u"b20261222100000-1", u"b20261221100000-1"}},
        {"two in one second",
         {backupAt(20261223100000, 2), backupAt(20261223100000, 1), backupAt(20261222100000)},
         {}},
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
    for (int day = 1; day <= 8; ++day) {
        platform.clockFake.local = LocalTime{2026, 12, day, 0, 10, 0, 0, 0};
        ASSERT_EQ(keeper.save(path, bytes("day " + std::to_string(day))),
                  SaveResult::Saved);
    }
    platform.clockFake.local.hour = 11;
    ASSERT_EQ(keeper.save(path, bytes("day 8, later")), SaveResult::Saved);
    const std::vector<BackupFile> backups = listBackups(folder, path);
    ASSERT_EQ(backups.size(), BACKUP_GENERATIONS);
    EXPECT_EQ(toPath(backups[0].path).filename().string(), "d-20261208-110000.v3d");
    EXPECT_EQ(get(backups[0].path), "day 8");
    EXPECT_EQ(get(backups[1].path), "day 7");  // day 8's first is the newest itself
    EXPECT_EQ(get(backups[4].path), "day 4");

    // The newest that reads cleanly is offered; a damaged one is passed over.
    put(backups[0].path, std::string(DATA_SIGNATURE_1_1) + "junk");
    put(backups[1].path, std::string(DATA_SIGNATURE_1_1));
    const auto readsCleanly = [](const Text& backup) {
        const std::optional<std::string> bytes = readFileBytes(backup);
        return bytes && countDataFileRecords(*bytes).has_value();
    };
    EXPECT_EQ(keeper.newestLoadableBackup(path, readsCleanly), backups[1].path);
}

}  // namespace
}  // namespace v3
