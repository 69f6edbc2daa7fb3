#include <gtest/gtest.h>

#include "base/Log.h"
#include "core/config/DebugLog.h"
#include "core/config/Init.h"
#include "core/config/ConfigFolder.h"

namespace v3 {

using test::ConfigFolder;

class DebugLogging : public ::testing::Test {
protected:
    void SetUp() override {
        folder.pointAt(platform);
        platform.clockFake.local = LocalTime{2026, 1, 2, 5, 3, 4, 5, 0};
    }
    void TearDown() override {
        log::setSink(nullptr);
        log::setTraceSink(nullptr);
    }

    void startWithDebug(bool on) {
        // The file must exist before the read, because that is when the log is installed or not.
        ConfigFolder::write(folder.user() / "settings.json", on ? R"({"debug": true})" : R"({"debug": false})");
        init.readAllInitData(platform);
    }
    std::optional<std::string> logFile() const { return ConfigFolder::read(folder.user() / "debug.log"); }

    // Destruction runs in reverse order: init goes first, while the platform and folder it used
    // still exist.
    ConfigFolder folder;
    test::FakePlatform platform;
    CInit init;
};

TEST_F(DebugLogging, OnAtStartEveryCallSiteWritesOneUtf8Entry) {
    startWithDebug(true);
    V3_LOG(u"read data file\"%s\" %s", u"C:\\\u30C7\u30FC\u30BF\U0001F600.v3d", u"Vrilo3Data1.0");
    const int line = __LINE__ - 1;
    V3_LOG(u"writeAllInitData");
    const std::string second = "2026/01/02 03:04:05 writeAllInitData [" __FILE__ ":" + std::to_string(line + 2) + "]";

    const std::string first =
        "2026/01/02 03:04:05 read data file\"C:\\\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xF0\x9F\x98\x80.v3d\" "
        "Vrilo3Data1.0 [" __FILE__ ":" +
        std::to_string(line) + "]\r\n";
    EXPECT_EQ(logFile(), first + second + "\r\n");
    ASSERT_EQ(platform.systemFake.debugLines.size(), 2u);
    EXPECT_EQ(platform.systemFake.debugLines[1], fromUtf8(second + "\n"));
}

TEST_F(DebugLogging, EntriesAreAppendedToWhatIsThere) {
    ConfigFolder::write(folder.user() / "debug.log", "earlier\r\n");
    startWithDebug(true);
    V3_LOG(u"Start");
    V3_LOG(u"Start");
    const std::string log = logFile().value_or("");
    EXPECT_EQ(log.find("earlier\r\n2026/01/02 03:04:05 Start ["), 0u);
    // One line was there before and two were added.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
}

TEST_F(DebugLogging, OffMeansNoFileAndNoOutputButTheMultiSelectionTrace) {
    startWithDebug(false);
    V3_LOG(u"Start");
    EXPECT_TRUE(platform.systemFake.debugLines.empty());
    V3_TRACE(u"[] %s", u"a");  // to the debugger output whatever the setting
    ASSERT_EQ(platform.systemFake.debugLines.size(), 1u);
    EXPECT_EQ(platform.systemFake.debugLines[0].find(u"2026/01/02 03:04:05 [] a ["), 0u);
    EXPECT_FALSE(logFile().has_value());

    log::setTraceSink(nullptr);
    startWithDebug(true);  // on: the file has it as well
    V3_TRACE(u"[] %s", u"b");
    EXPECT_NE(logFile().value_or("").find("[] b ["), std::string::npos);
}

TEST_F(DebugLogging, TurningItOnLaterWaitsForTheNextStart) {
    startWithDebug(false);
    // Saving the changed setting must not install the sink by itself.
    init.debug = true;
    init.writeAllInitData();
    V3_LOG(u"Start");
    EXPECT_FALSE(logFile().has_value());
}

TEST_F(DebugLogging, ACopyOfTheHolderLeavesTheLogInstalled) {
    startWithDebug(true);
    {
        // The copy is destroyed at the end of this block, and neither that nor the assignment may
        // take the sink away.
        const CInit copy = init;
        init = copy;
    }
    V3_LOG(u"after the dialog");
    EXPECT_NE(logFile().value_or("").find("after the dialog"), std::string::npos);
}

TEST_F(DebugLogging, TheHolderUninstallsTheLogWhenItGoes) {
    {
        CInit shortLived;
        ConfigFolder::write(folder.user() / "settings.json", R"({"debug": true})");
        shortLived.readAllInitData(platform);
        EXPECT_NE(log::sink(), nullptr);
    }
    EXPECT_EQ(log::sink(), nullptr);
}

// The file stops at its limit: the full one becomes debug.old.log, replacing an older
// one, and the entry that would have passed the limit begins a new debug.log.
TEST_F(DebugLogging, AFullFileIsMovedAsideAndANewOneBegins) {
    // Room for one short entry, whatever the length of this file's path in it.
    const std::string almostFull(DebugLog::FILE_LIMIT - 500, 'x');
    ConfigFolder::write(folder.user() / "debug.log", almostFull);
    ConfigFolder::write(folder.user() / "debug.old.log", "much older");
    startWithDebug(true);
    V3_LOG(u"short");
    const std::string afterFirst = logFile().value_or("");
    ASSERT_GT(afterFirst.size(), almostFull.size());
    V3_LOG(u"the entry that no longer fits %s", Text(500, u'z'));
    EXPECT_EQ(ConfigFolder::read(folder.user() / "debug.old.log"), afterFirst);
    const std::string fresh = logFile().value_or("");
    EXPECT_EQ(fresh.find("2026/01/02 03:04:05 the entry that no longer fits zzz"), 0u);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 1);
}

}  // namespace v3
