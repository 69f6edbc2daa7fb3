#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/io/FileIO.h"
#include "core/io/FileIdentity.h"
#include "support/FakePlatform.h"
#include "support/ScratchFolder.h"

namespace v3 {

// Googletest builds a new fixture for each test, so a failure switched on in the fake platform
// ends with that test.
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
    // The empty braces make the end iterator, so the distance is the number of entries; 1 means
    // the target alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(AtomicWrite, AFailedReplaceKeepsTheOldFileWhole) {
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "precious"));
    // Switched on only after the first write, which needs a working replace to put the old
    // contents in place.
    platform.systemFake.failReplace = true;
    EXPECT_FALSE(writeFileAtomically(platform.system(), target, "half"));
    EXPECT_EQ(readFileBytes(target), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(AtomicWrite, PiecesReachTheFileOnlyWhenCommitted) {
    ASSERT_TRUE(writeFileAtomically(platform.system(), target, "precious"));
    {
        // Leaving the block destroys this writer without a commit, and that must clear up its
        // temporary file before the folder is counted.
        AtomicFileWriter abandoned(platform.system(), target);
        EXPECT_TRUE(abandoned.write("half of it"));
    }  // a save that stops half-way
    EXPECT_EQ(readFileBytes(target), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    AtomicFileWriter writer(platform.system(), target);
    // The big piece sits between two single bytes, so a lost, repeated or swapped piece shows in
    // the 300002 bytes read back.
    const std::string big(300000, 'x');
    EXPECT_TRUE(writer.write("a") && writer.write(big) && writer.write("z"));
    EXPECT_TRUE(writer.commit());
    // A writer commits once; the second call reports failure and leaves the file as the first one
    // made it.
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(readFileBytes(target), "a" + big + "z");
    EXPECT_EQ(writer.writtenHash(), ContentHash::of("a" + big + "z"));  // what a save compares with the file
}

// However the bytes come, the hash is that of the whole; any change of them changes it.
TEST(ContentHashTest, DependsOnTheBytesOnlyNotOnThePieces) {
    using namespace std::string_literals;
    const std::string text = "0123456789abcdefghij\0klmnopqrstuvwxyz"s;
    const std::uint64_t whole = ContentHash::of(text);
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            ContentHash pieces;
            pieces.add(text.substr(0, first));
            pieces.add(text.substr(first, second - first));
            pieces.add(text.substr(second));
            EXPECT_EQ(pieces.value(), whole) << first << " " << second;
        }
    }
    const std::vector<std::string> others = {"",
                                             std::string(1, '\0'),
                                             std::string(8, '\0'),
                                             text + '\0',
                                             text.substr(1),
                                             "1" + text.substr(1),
                                             text.substr(0, 20) + '\x01' + text.substr(21),
                                             text.substr(0, text.size() - 1) + "Z"};
    std::set<std::uint64_t> seen{whole};
    for (const std::string& other : others) EXPECT_TRUE(seen.insert(ContentHash::of(other)).second) << other.size();
}

TEST_F(AtomicWrite, AnUnwritableFolderFails) {
    // The folder "missing" is not there and the write must not make it. Reading gives no value,
    // which differs from the empty text of an empty file.
    EXPECT_FALSE(writeFileAtomically(platform.system(), (folder / "missing" / "x.json").u16string(), "x"));
    EXPECT_FALSE(readFileBytes((folder / "missing" / "x.json").u16string()).has_value());
}

TEST(PathInFolder, OnlyAPathWithADriveOrARootLeavesTheFolder) {
    const Text folder = u"C:\\Vrilo3\\";
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"tools\\run.exe", u"C:\\Vrilo3\\tools\\run.exe"},
        {u"run.exe", u"C:\\Vrilo3\\run.exe"},
        {u"D:\\run.exe", u"D:\\run.exe"},
        {u"D:run.exe", u"D:run.exe"},  // the drive's own current folder, not ours
        {u"\\\\server\\share\\run.exe", u"\\\\server\\share\\run.exe"},
        {u"/usr/bin/run", u"/usr/bin/run"},
    };
    for (const auto& [path, resolved] : cases) EXPECT_EQ(pathInFolder(folder, path), resolved) << toUtf8(path);
}

}  // namespace v3
