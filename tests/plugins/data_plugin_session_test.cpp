// What the exports of our data plug-ins do, through the C interface the program uses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "SampleRecords.h"
#include "dataplugin/PluginSession.h"
#include "support/ScratchFolder.h"
#include "v3json/JsonFormat.h"

namespace v3data {
namespace {

// GoogleTest makes a new fixture for each test, so neither the session's last error nor the files
// of one test reach the next.
class DataPluginSessionTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = v3::test::freshScratchFolder("v3session-"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Only names the path; nothing is created there, which lets tests ask for files and folders
    // that do not exist.
    std::u16string pathOf(const char* name) const { return (folder_ / name).u16string(); }

    PluginSession session{v3json::jsonFormat(), Language::English};

private:
    std::filesystem::path folder_;
};

// The list as the program builds it: its own records, texts zero-terminated.
struct ProgramList {
    // The raw records point into the strings of `records_`, the object's own copy, so the caller's
    // list may change or go away afterwards. Use the object in place: a copy's pointers would
    // still lead into the original.
    explicit ProgramList(const Records& records) : records_(records) {
        for (const Record& r : records_)
            raw.push_back({r.kind,
                           r.icon,
                           r.id,
                           r.parentId,
                           r.created,
                           r.modified,
                           {r.title.c_str(), static_cast<std::uint32_t>(r.title.size())},
                           {r.data.c_str(), static_cast<std::uint32_t>(r.data.size())},
                           {r.options.c_str(), static_cast<std::uint32_t>(r.options.size())},
                           {r.extra.c_str(), static_cast<std::uint32_t>(r.extra.size())}});
        // Filled last, because adding to `raw` can move its storage and `raw.data()` would then be
        // stale.
        list = {sizeof(Vrilo3DataList),
                VRILO3_DATA_LIST_VERSION,
                sizeof(Vrilo3DataRecord),
                static_cast<std::uint32_t>(raw.size()),
                raw.data(),
                {}};
    }
    Records records_;
    std::vector<Vrilo3DataRecord> raw;
    Vrilo3DataList list{};
};

TEST_F(DataPluginSessionTest, WritesAndReadsThroughTheInterface) {
    // The lengths handed over count UTF-16 units, so a pair cut in half or a length in characters
    // would show in the comparison.
    const Records records = test::sampleCases()[2].records;  // Japanese and surrogate pairs
    const ProgramList program(records);
    const std::u16string path = pathOf("data.v3json");
    ASSERT_TRUE(session.write(path.c_str(), &program.list));

    const Vrilo3DataList* read = session.read(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->structSize, sizeof(Vrilo3DataList));
    EXPECT_EQ(read->recordSize, sizeof(Vrilo3DataRecord));
    EXPECT_EQ(PluginSession::recordsOf(read), records);
    session.end();
}

// One session meets three failures in a row, so each has to replace the reason left by the one
// before.
TEST_F(DataPluginSessionTest, AFailureLeavesAReasonAndNoList) {
    const std::u16string missing = pathOf("missing.v3json");
    EXPECT_EQ(session.read(missing.c_str()), nullptr);
    EXPECT_EQ(session.lastError(), u"The file \"" + missing + u"\" cannot be opened.");

    const std::u16string damaged = pathOf("damaged.v3json");
    // The unnamed stream is destroyed at the end of the statement, which closes the file and puts
    // the bytes in place before the read.
    std::ofstream(std::filesystem::path(damaged)) << "{\"items\": [";
    EXPECT_EQ(session.read(damaged.c_str()), nullptr);
    EXPECT_NE(session.lastError().find(u"not valid JSON"), std::u16string::npos);

    const ProgramList program({});
    const std::u16string intoFolder = pathOf("no-such-folder/data.v3json");
    // The parent folder is never made, so the write fails on the path, whatever the list holds.
    EXPECT_FALSE(session.write(intoFolder.c_str(), &program.list));
    EXPECT_EQ(session.lastError(), u"The file \"" + intoFolder + u"\" cannot be written.");
}

TEST_F(DataPluginSessionTest, ReadsAListOfTheFirstLayoutWithoutExtras) {
    Records records = test::sampleCases()[1].records;
    // An extra text that the shorter records cannot carry: it is in the program's full records,
    // but is expected to be gone from what is read.
    records[0].extra = u"kept";
    ProgramList program(records);
    // The record size is the step from one record to the next, so it has to match the packing
    // below.
    program.list.recordSize = VRILO3_DATA_RECORD_MIN_SIZE;
    // The records of the first layout, back to back.
    std::vector<unsigned char> packed;
    for (const Vrilo3DataRecord& raw : program.raw) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&raw);
        // Only the leading bytes of each record are copied. The text pointers among them still
        // lead into `program`, which has to outlive the read.
        packed.insert(packed.end(), bytes, bytes + VRILO3_DATA_RECORD_MIN_SIZE);
    }
    // A vector of records gives the bytes the alignment that records need. The division rounds
    // down, so one more element makes room for the remainder.
    std::vector<Vrilo3DataRecord> storage(packed.size() / sizeof(Vrilo3DataRecord) + 1);
    std::memcpy(storage.data(), packed.data(), packed.size());
    program.list.records = storage.data();
    program.list.structSize = VRILO3_DATA_LIST_MIN_SIZE;
    records[0].extra.clear();
    EXPECT_EQ(PluginSession::recordsOf(&program.list), records);
    EXPECT_EQ(PluginSession::extraOf(&program.list), u"");
}

TEST_F(DataPluginSessionTest, RefusesAListOfAnUnknownLayout) {
    ProgramList program(test::sampleCases()[1].records);
    // One size is below the smallest layout, the other four bytes short of the full one; neither
    // may be read as the nearest layout that is known.
    program.list.recordSize = VRILO3_DATA_RECORD_MIN_SIZE - 8;
    EXPECT_FALSE(PluginSession::recordsOf(&program.list));
    program.list.recordSize = sizeof(Vrilo3DataRecord) - 4;
    EXPECT_FALSE(PluginSession::recordsOf(&program.list));
    EXPECT_FALSE(PluginSession::recordsOf(nullptr));
    const std::u16string path = pathOf("data.v3json");
    // The list still has the second bad size. The refusal has to come before the file is created,
    // as the next check shows.
    EXPECT_FALSE(session.write(path.c_str(), &program.list));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
}

TEST_F(DataPluginSessionTest, NamesAreCutToTheBuffer) {
    // Filled with x so that a missing terminator would show. Of the six units of "v3json", four
    // fit beside the closing zero; with size 0 not even the zero may be written, so the earlier
    // text stays.
    Vrilo3Char buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
    PluginSession::copyOut(u"v3json", buffer, 5);
    EXPECT_EQ(std::u16string(buffer), u"v3js");
    PluginSession::copyOut(u"v3json", buffer, 0);  // nothing to write into
    EXPECT_EQ(std::u16string(buffer), u"v3js");
}

}  // namespace
}  // namespace v3data
