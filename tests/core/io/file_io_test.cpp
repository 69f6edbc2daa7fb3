#include <gtest/gtest.h>

#include <filesystem>

#include "core/io/FileIO.h"
#include "support/FakePlatform.h"
#include "support/ScratchFolder.h"

namespace v3 {

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::freshScratchFolder("v3io-");
        target = (folder / "data.v3d").u16string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    Text target;
    test::FakePlatform platform;
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "old"));
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "new contents"));
    EXPECT_EQ(readFileBytes(target), "new contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(AtomicWrite, AFailedReplaceKeepsTheOldFileWhole) {
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "precious"));
    platform.systemFake.failReplace = true;
    EXPECT_FALSE(writeFileAtomically(platform.system(), target, "half"));
    EXPECT_EQ(readFileBytes(target), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(AtomicWrite, PiecesReachTheFileOnlyWhenCommitted) {
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "precious"));
    {
        AtomicFileWriter abandoned(platform.system(), target);
        EXPECT_TRUE(abandoned.write("half of it"));
    }  // a save that stops half-way
    EXPECT_EQ(readFileBytes(target), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    AtomicFileWriter writer(platform.system(), target);
    const std::string big(300000, 'x');
    EXPECT_TRUE(writer.write("a") && writer.write(big) && writer.write("z"));
    EXPECT_TRUE(writer.commit());
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(readFileBytes(target), "a" + big + "z");
}

TEST_F(AtomicWrite, AnUnwritableFolderFails) {
    EXPECT_FALSE(writeFileAtomically(platform.system(), (folder / "missing" / "x.json").u16string(), "x"));
    EXPECT_FALSE(readFileBytes((folder / "missing" / "x.json").u16string()).has_value());
}

}  // namespace v3
