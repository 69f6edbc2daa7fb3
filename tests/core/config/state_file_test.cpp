/*
 * Checks how state.json is read at a start and written on demand. Unlike the settings, the state
 * is not written back by readAllInitData, so a test changes members of CInit, calls writeStateData
 * and then looks at the file. Values of a wrong type fall back to defaults, unknown members
 * survive a rewrite, and a damaged file is moved aside.
 */
#include <gtest/gtest.h>

#include "core/config/Init.h"
#include "core/config/ConfigFolder.h"

namespace v3 {

using nlohmann::json;

class StateFile : public ::testing::Test {
protected:
    void SetUp() override { folder.pointAt(platform); }

    std::filesystem::path stateFile() const { return folder.user() / "state.json"; }
    void startWith(const std::optional<std::string>& content) {
        // Without content no file is made, which stands for a first start.
        if (content) test::ConfigFolder::write(stateFile(), *content);
        init.readAllInitData(platform);
    }
    std::string written() const { return test::ConfigFolder::read(stateFile()).value_or("<missing>"); }

    test::ConfigFolder folder;
    test::FakePlatform platform;
    CInit init;
};

TEST_F(StateFile, FirstStartTakesTheDefaultsAndTheTimeAsTreeId) {
    startWith(std::nullopt);
    EXPECT_EQ(init.dataPath, u"");
    EXPECT_EQ(init.dataFormat, u"Vrilo3Data1.0");
    // With no stored id the counter starts from the clock's time, which the fake platform keeps
    // fixed.
    EXPECT_EQ(init.treeCounters.nextId, 1767225600);
    EXPECT_EQ(init.findLogic, 0);                                     // AND until the user picks a logic
    EXPECT_FALSE(test::ConfigFolder::read(stateFile()).has_value());  // only written on demand
    ASSERT_TRUE(init.writeStateData());
    EXPECT_EQ(written(), test::goldenFile("first-start-state.json"));
}

TEST_F(StateFile, ValuesOfTheWrongTypeTakeTheirDefaults) {
    // 42.7 is cut to 42, while "yes" is no boolean and true is no width, so those two take false
    // and 250.
    startWith(R"({"internal.treeId": 42.7, "data.readOnly": "yes", "data.path": "D:\\\u30C7\u30FC\u30BF.v3d",
                  "find.logic": 1, "treeview.width": true, "internal.selectId": 12})");
    EXPECT_EQ(init.treeCounters.nextId, 42);
    EXPECT_FALSE(init.dataReadOnly);
    EXPECT_EQ(init.dataPath, u"D:\\\u30C7\u30FC\u30BF.v3d");
    EXPECT_EQ(init.findLogic, 1);
    EXPECT_EQ(init.treeviewWidth, 250);
    EXPECT_EQ(init.treeCounters.selectId, 12);
}

TEST_F(StateFile, RewritesKeepUnknownMembersAndTakeTheMembersInPlace) {
    startWith(R"({"later.feature": {"k": [true]}, "data.path": "a.v3d"})");
    // Changing the counter is enough: writeStateData reads the members when it is called, so
    // 1767225600 becomes 1767225605 in the file.
    init.treeCounters.nextId += 5;  // the tree counts in place
    init.dataPath = u"b.v3d";
    ASSERT_TRUE(init.writeStateData());
    const json document = json::parse(written());
    EXPECT_EQ(document["later.feature"], json::parse(R"({"k": [true]})"));
    EXPECT_EQ(document["data.path"], "b.v3d");
    EXPECT_EQ(document["internal.treeId"], 1767225605);
    // One of the 15 is the unknown member, and the other 14 are the program's own, written even
    // though the file held only one of them.
    EXPECT_EQ(document.size(), 15u);
    EXPECT_EQ(written().find("{\r\n\t\"data.format\""), 0u);
}

TEST_F(StateFile, ADamagedFileIsKeptAside) {
    platform.clockFake.local = LocalTime{2025, 12, 31, 3, 23, 59, 58, 0};
    startWith("{\"data.path\": \"C:\\\\x.v3d\"");
    EXPECT_EQ(init.dataPath, u"");
    // After the move no state.json exists, as the start does not write defaults for it.
    EXPECT_FALSE(test::ConfigFolder::read(stateFile()).has_value());
    EXPECT_EQ(test::ConfigFolder::read(folder.user() / "state.json.broken-20251231-235958"),
              "{\"data.path\": \"C:\\\\x.v3d\"");
    // Writing is allowed again, because the damaged content now has a name of its own.
    EXPECT_TRUE(init.writeStateData());
}

}  // namespace v3
