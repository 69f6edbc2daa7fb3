#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "DataTreeFixture.h"
#include "base/ResourceIds.h"
#include "core/data/DataFile.h"

namespace v3 {
namespace {

using test::record;

// The bytes of a data file written by hand, so the tests do not trust the writer.
class FileBytes {
public:
    explicit FileBytes(std::string_view signature) : bytes_(signature) {}

    // Texts are given as bytes: UTF-16LE for version 1.1, ANSI for version 1.0.
    FileBytes& add(std::uint8_t kind, std::int8_t icon, std::int32_t id, std::int32_t parentId, std::int32_t created,
                   std::int32_t modified, const std::string& title, const std::string& data = {},
                   const std::string& options = {}) {
        // The fixed part is kind and icon with one byte each, then four 32-bit numbers, 18 bytes
        // in all. The three text sizes of four bytes each bring it to 30.
        bytes_.push_back(static_cast<char>(kind));
        bytes_.push_back(static_cast<char>(icon));
        for (std::int32_t value : {id, parentId, created, modified}) put(static_cast<std::uint32_t>(value));
        for (const std::string* text : {&title, &data, &options}) {
            // The size counts bytes and not characters, so a one-letter UTF-16 title is stored
            // with size 2.
            put(static_cast<std::uint32_t>(text->size()));
            bytes_ += *text;
        }
        return *this;
    }

    const std::string& str() const { return bytes_; }

private:
    // Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
    // Taking an unsigned value makes -1 come out as four FF bytes.
    void put(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    std::string bytes_;
};

// Splits each code unit into its low and then its high byte, so U+20AC becomes AC 20. Surrogate
// pairs pass through as two units.
std::string utf16(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

class TreeFiles : public test::DataTreeTest {
protected:
    Text writeBytes(const std::string& name, const std::string& bytes) {
        const Text path = pathIn(name);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode prevents newline translation.
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
        return path;
    }
    static std::string readBytes(const Text& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Saves the whole tree and loads it again into a fresh tree.
    std::string saveAndReload() {
        const Text path = pathIn("round.v3d");
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
        EXPECT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
        return shape();
    }
    // Lists the pairs in the order of the record list, which lets tests check renamed ids and
    // their links together.
    std::vector<std::pair<int, int>> idsAndParents() const {
        std::vector<std::pair<int, int>> out;
        for (const DataEntry& entry : tree.records()) out.emplace_back(entry.id, entry.parentId);
        return out;
    }
};

TEST_F(TreeFiles, ASignatureAloneIsAnEmptyTree) {
    for (std::string_view signature : {DATA_SIGNATURE_1_0, DATA_SIGNATURE_1_1}) {
        // A record is loaded first in each round, so an empty result proves that the old data was
        // replaced.
        load({record(KIND_PERMANENT, 1, -1, u"old")});
        EXPECT_TRUE(tree.reloadData(writeBytes("empty.v3d", std::string(signature)), FORMAT_NATIVE));
        EXPECT_EQ(shape(), "");
        EXPECT_TRUE(tree.records().empty());
    }
}

TEST_F(TreeFiles, TheExtensionIsCheckedBeforeTheFileIsOpened) {
    const std::string content = FileBytes(DATA_SIGNATURE_1_1).add(KIND_PERMANENT, 0, 1, -1, 1, 1, utf16(u"x")).str();
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c : {Case{"upper.V3D", true}, Case{"mixed.v3D", true}, Case{"data.txt", false},
                          Case{"data.v3d.bak", false}, Case{"data.v3", false}}) {
        SCOPED_TRACE(c.name);
        DataList list;
        list.append(record(KIND_PERMANENT, 9, -1, u"kept"));
        EXPECT_EQ(tree.readFile(writeBytes(c.name, content), FORMAT_NATIVE, list), c.accepted);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front().title, c.accepted ? u"x" : u"kept");
        EXPECT_EQ(tree.lastFileProblem(), c.accepted ? u"" : u"#" + fromAscii(std::to_string(IDS_READ_NOT_V3D)));
    }
    DataList none;
    EXPECT_FALSE(tree.readFile(pathIn("missing.v3d"), FORMAT_NATIVE, none));
    EXPECT_EQ(tree.lastFileProblem(), u"#" + fromAscii(std::to_string(IDS_READ_CANNOT_OPEN)));
}

TEST_F(TreeFiles, AFailedReadBuildsThePreviousRecordsAgain) {
    for (const std::string& bad :
         {std::string("Vrilo3Data1."), std::string("Vrilo3Data1.2"), std::string("vrilo3data1.1"), std::string()}) {
        SCOPED_TRACE(bad);
        load({record(KIND_FOLDER, 1, -1, u"f"), record(KIND_PERMANENT, 2, 1, u"a")});
        EXPECT_FALSE(tree.reloadData(writeBytes("bad.v3d", bad), FORMAT_NATIVE));
        EXPECT_EQ(shape(), "f[a]");
        EXPECT_EQ(tree.records().size(), 2u);
        EXPECT_EQ(tree.lastFileProblem(), u"#" + fromAscii(std::to_string(IDS_READ_NOT_DATA_FILE)));
    }
}

TEST_F(TreeFiles, AVersion10FileIsReadInTheAnsiCodePageAndSavedAsVersion11) {
    const std::string old = FileBytes(DATA_SIGNATURE_1_0)
                                .add(KIND_FOLDER | KIND_EXPANDED, 0, 1, -1, 10, 20, "Caf\xE9")
                                .add(KIND_PERMANENT, 3, 2, 1, 10, 20, "Price", "\x80 5", "move=yes")
                                .add(KIND_PERMANENT, 0, 3, 1, 10, 20, std::string("cut\0here", 8), "x")
                                .str();
    const Text path = writeBytes("old.v3d", old);
    ASSERT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
    const std::string shapeWithZero("Caf\xC3\xA9[Price,cut\0here]", 21);
    EXPECT_EQ(shape(), shapeWithZero);  // the size says where a text ends, a zero in it stays
    const DataEntry& price = *tree.entryOf(itemWithTitle(u"Price"));
    EXPECT_EQ(price.data, u"\u20AC 5");
    EXPECT_EQ(price.options, u"move=yes");
    EXPECT_EQ(price.icon, 3);

    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
    const std::string saved = readBytes(path);
    EXPECT_EQ(saved.substr(0, 13), DATA_SIGNATURE_1_1);
    EXPECT_NE(saved.find(utf16(u"\u20AC 5")), std::string::npos);
    ASSERT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
    EXPECT_EQ(shape(), shapeWithZero);  // version 1.1 keeps it too
    EXPECT_TRUE(control.isExpanded(itemWithTitle(u"Caf\u00E9")));
}

TEST_F(TreeFiles, WritingFollowsTheRecordLayout) {
    load({record(KIND_PERMANENT, 0x01020304, -1, u"T", u"\U0001F600", u"o")});
    tree.findRecord(0x01020304)->icon = -1;
    const Text path = pathIn("layout.v3d");
    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE_1_1, nullptr));
    const std::string expected =
        FileBytes(DATA_SIGNATURE_1_1)
            .add(KIND_PERMANENT, -1, 0x01020304, -1, 100, 200, utf16(u"T"), utf16(u"\U0001F600"), utf16(u"o"))
            .str();
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(TreeFiles, SavingAndLoadingKeepEverythingButOneTimeItems) {
    // Names the record with id 5, the history folder, as the one that ends up selected after
    // loading.
    selectId = 5;
    load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"open"), record(KIND_FOLDER, 2, 1, u"shut"),
          record(KIND_PERMANENT, 3, 2, u"deep", u"line\r\n\u65E5\u672C", u"macro=no"),
          record(KIND_ONETIME, 4, 1, u"once"), record(KIND_HISTORY, 5, -1, u"history"),
          record(KIND_PERMANENT, 6, 5, u"copied")});
    std::vector<DataEntry> before;
    tree.collectTree(control.rootItem(), before, true);
    // Depth-first order gives open, shut, deep, once, so the one-time item is at index 3.
    before.erase(before.begin() + 3);  // the one-time item

    EXPECT_EQ(saveAndReload(), "open[shut[deep]],history[copied]");
    std::vector<DataEntry> after;
    tree.collectTree(control.rootItem(), after, true);
    // Whole records are compared, so ids, times, texts and options must all survive the round
    // trip.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(control.isExpanded(itemWithTitle(u"open")));
    EXPECT_FALSE(control.isExpanded(itemWithTitle(u"shut")));
    EXPECT_EQ(control.selectedItem(), itemWithTitle(u"history"));
}

TEST_F(TreeFiles, RecordsAreRepairedAndZeroIdsReplaced) {
    load({record(KIND_PERMANENT, 31, -1, u"loaded before")});
    // The first candidate is 31, which the loaded record holds, so the zero id moves on by ten to
    // 41.
    nextId = 30;
    // Each record needs a different repair: a has no icon and was modified before it was created,
    // b has negative times, and c is in order and must keep its values.
    const std::string bytes = FileBytes(DATA_SIGNATURE_1_1)
                                  .add(KIND_PERMANENT, -1, 0, -1, 500, 400, utf16(u"a"))
                                  .add(KIND_PERMANENT, 7, 2, -1, -5, -9, utf16(u"b"))
                                  .add(KIND_PERMANENT, 7, 3, -1, 10, 20, utf16(u"c"))
                                  .str();
    ASSERT_TRUE(tree.reloadData(writeBytes("repair.v3d", bytes), FORMAT_NATIVE));
    const DataEntry& a = *tree.entryOf(itemWithTitle(u"a"));
    EXPECT_EQ(a.id, 41);  // 31 is still in use while the file is read
    EXPECT_EQ(a.icon, 0);
    // A modified time earlier than the created time is raised to it, here from 400 to 500.
    EXPECT_EQ(a.modified, 500);
    const DataEntry& b = *tree.entryOf(itemWithTitle(u"b"));
    EXPECT_EQ(b.created, 0);
    EXPECT_EQ(b.modified, 0);
    EXPECT_EQ(tree.entryOf(itemWithTitle(u"c"))->modified, 20);
}

TEST_F(TreeFiles, ARepeatedIdSplitsItsChildrenBetweenTheTwoRecords) {
    // The second folder collides on 5 and gets 11. Only links read after it follow the change, so
    // record 7 moves to parent 11 while record 6 keeps parent 5.
    nextId = 10;
    const std::string bytes = FileBytes(DATA_SIGNATURE_1_1)
                                  .add(KIND_FOLDER, 0, 5, -1, 1, 1, utf16(u"first"))
                                  .add(KIND_PERMANENT, 0, 6, 5, 1, 1, utf16(u"in first"))
                                  .add(KIND_FOLDER, 0, 5, -1, 1, 1, utf16(u"second"))
                                  .add(KIND_PERMANENT, 0, 7, 5, 1, 1, utf16(u"in second"))
                                  .str();
    ASSERT_TRUE(tree.reloadData(writeBytes("twice.v3d", bytes), FORMAT_NATIVE));
    EXPECT_EQ(shape(), "first[in first],second[in second]");
    EXPECT_EQ(idsAndParents(), (std::vector<std::pair<int, int>>{{5, -1}, {6, 5}, {11, -1}, {7, 11}}));
    EXPECT_EQ(nextId, 11);
}

// A file whose folders nest deeper than the program keeps is refused whole, with the
// limit named, and the data loaded before stays; as deep as the limit loads.
TEST_F(TreeFiles, FoldersNestedDeeperThanTheLimitAreRefused) {
    platform.systemFake.strings[IDS_DATA_FILE_TOO_DEEP] = u"%s deeper than %d";
    auto chain = [](std::int32_t folders) {
        FileBytes bytes(DATA_SIGNATURE_1_1);
        for (std::int32_t level = 1; level <= folders; ++level)
            bytes.add(KIND_FOLDER, 0, level, level == 1 ? -1 : level - 1, 1, 1, utf16(u"f"));
        bytes.add(KIND_PERMANENT, 0, folders + 1, folders, 1, 1, utf16(u"bottom"));
        return bytes.str();
    };
    ASSERT_TRUE(tree.reloadData(writeBytes("deepest.v3d", chain(1000)), FORMAT_NATIVE));
    EXPECT_EQ(tree.records().size(), 1001u);
    load({record(KIND_PERMANENT, 1, -1, u"kept")});
    const Text tooDeep = writeBytes("too-deep.v3d", chain(1001));
    EXPECT_FALSE(tree.reloadData(tooDeep, FORMAT_NATIVE));
    EXPECT_EQ(shape(), "kept");
    EXPECT_EQ(tree.lastFileProblem(), tooDeep + u" deeper than 1000");
    // Imported, the file's records lie inside its "Imported" folder too: beside "a" they
    // reach the limit, beside "b" (inside "a") they would pass it.
    load({record(KIND_FOLDER, 1, -1, u"a"), record(KIND_FOLDER, 2, 1, u"b")});
    nextId = 5000;  // the file's ids 1 and 2, which the tree uses, become ids the file has not
    DataList imported;
    ASSERT_TRUE(tree.readFile(writeBytes("import.v3d", chain(999)), FORMAT_NATIVE, imported));
    EXPECT_TRUE(tree.importFits(itemWithTitle(u"a"), imported));
    EXPECT_FALSE(tree.importFits(itemWithTitle(u"b"), imported));
}

TEST_F(TreeFiles, AFileCutInsideARecordKeepsTheRecordsBeforeIt) {
    const std::string whole = FileBytes(DATA_SIGNATURE_1_1)
                                  .add(KIND_FOLDER, 0, 1, -1, 1, 1, utf16(u"f"), {}, utf16(u"k=v"))
                                  .add(KIND_PERMANENT, 0, 2, 1, 1, 1, utf16(u"a"), utf16(u"text"))
                                  .str();
    // The signature, the fixed bytes of the first record, its two-byte title and its six bytes of
    // options: the first record is complete at 51 bytes.
    const std::size_t firstEnd = 13 + 30 + 2 + 6;
    // Tries every possible cut. From 13 to 50 bytes no record is complete, from 51 on there is
    // one, and only the full size gives both.
    for (std::size_t size = 13; size <= whole.size(); ++size) {
        const auto records = parseDataFile(std::string_view(whole).substr(0, size), nullptr);
        ASSERT_TRUE(records) << size;
        const std::size_t complete = size == whole.size() ? 2 : size >= firstEnd ? 1 : 0;
        EXPECT_EQ(records->size(), complete) << size;
    }
    // One missing byte at the very end costs the whole last record when loading through the tree
    // as well.
    ASSERT_TRUE(tree.reloadData(writeBytes("cut.v3d", whole.substr(0, whole.size() - 1)), FORMAT_NATIVE));
    EXPECT_EQ(shape(), "f");
}

TEST_F(TreeFiles, ACutRecordWithIdZeroStillTakesItsId) {
    nextId = 5;
    const std::string bytes = FileBytes(DATA_SIGNATURE_1_1)
                                  .add(KIND_PERMANENT, 0, 5, -1, 1, 1, utf16(u"a"))
                                  .add(KIND_PERMANENT, 0, 5, -1, 1, 1, utf16(u"b"))
                                  .add(KIND_PERMANENT, 0, 0, -1, 1, 1, utf16(u"cut"))
                                  .str();
    // The last record is 36 bytes long, so 24 remain and the cut falls inside its title. Its id
    // was already read as zero and replaced by 6 before the repeated 5 was renamed, which
    // therefore gets 7.
    ASSERT_TRUE(tree.reloadData(writeBytes("cut0.v3d", bytes.substr(0, bytes.size() - 12)), FORMAT_NATIVE));
    EXPECT_EQ(idsAndParents(), (std::vector<std::pair<int, int>>{{5, -1}, {7, -1}}));  // 6 went to the cut record
    EXPECT_EQ(nextId, 7);
    // Cut inside the id itself: no id was given out.
    nextId = 5;
    // Only 4 bytes of the last record remain: kind, icon and half of the id. Nothing is allocated
    // for it, so the repeated 5 gets 6.
    ASSERT_TRUE(tree.reloadData(writeBytes("cut1.v3d", bytes.substr(0, bytes.size() - 32)), FORMAT_NATIVE));
    EXPECT_EQ(idsAndParents(), (std::vector<std::pair<int, int>>{{5, -1}, {6, -1}}));
}

TEST_F(TreeFiles, AnOddTextSizeLeavesOutTheLastByte) {
    const std::string bytes =
        FileBytes(DATA_SIGNATURE_1_1).add(KIND_PERMANENT, 0, 1, -1, 1, 1, utf16(u"ab") + "c").str();
    const auto records = parseDataFile(bytes, nullptr);
    ASSERT_TRUE(records && records->size() == 1);
    EXPECT_EQ(records->front().title, u"ab");
}

TEST_F(TreeFiles, ClearedFoldersLoseTheirChildrenUnlessExportedThemselves) {
    // Both folders carry the option but only the value yes clears, so plain must keep its child.
    load({record(KIND_FOLDER, 1, -1, u"top"), record(KIND_HISTORY, 2, 1, u"history", {}, u"clearrec=yes"),
          record(KIND_PERMANENT, 3, 2, u"copied"), record(KIND_FOLDER, 4, 1, u"plain", {}, u"clearrec=no"),
          record(KIND_PERMANENT, 5, 4, u"kept")});
    const Text whole = pathIn("whole.v3d");
    const Text exportedTop = pathIn("top.v3d");
    const Text exportedHistory = pathIn("history.v3d");
    // All three files are written before the first reload, because reloading replaces the tree
    // they are exported from.
    ASSERT_TRUE(tree.writeFile(whole, FORMAT_NATIVE, nullptr));
    ASSERT_TRUE(tree.writeFile(exportedTop, FORMAT_NATIVE, itemWithTitle(u"top")));
    ASSERT_TRUE(tree.writeFile(exportedHistory, FORMAT_NATIVE, itemWithTitle(u"history")));

    ASSERT_TRUE(tree.reloadData(exportedHistory, FORMAT_NATIVE));
    // The history folder is the exported item itself here, so its child is kept in spite of the
    // option.
    EXPECT_EQ(shape(), "history[copied]");
    EXPECT_EQ(idsAndParents().front(), std::make_pair(2, -1));  // the exported item is at the top level
    ASSERT_TRUE(tree.reloadData(exportedTop, FORMAT_NATIVE));
    EXPECT_EQ(shape(), "top[history,plain[kept]]");
    ASSERT_TRUE(tree.reloadData(whole, FORMAT_NATIVE));
    EXPECT_EQ(shape(), "top[history,plain[kept]]");
}

TEST_F(TreeFiles, ExportingADeepItemPutsItAtTheTopLevel) {
    load({record(KIND_FOLDER, 1, -1, u"a"), record(KIND_FOLDER, 2, 1, u"b"), record(KIND_PERMANENT, 3, 2, u"c"),
          record(KIND_ONETIME, 4, 2, u"once")});
    const Text path = pathIn("b.v3d");
    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE, itemWithTitle(u"b")));
    ASSERT_TRUE(tree.reloadData(path, FORMAT_NATIVE));
    EXPECT_EQ(shape(), "b[c]");
    // Only the link of the exported item changes, from 1 to -1. The ids stay as they were, so c
    // still finds its parent 2.
    EXPECT_EQ(idsAndParents(), (std::vector<std::pair<int, int>>{{2, -1}, {3, 2}}));
}

TEST_F(TreeFiles, ImportingReplacesTheIdsTheLoadedDataUses) {
    load({record(KIND_FOLDER, 1, -1, u"mine"), record(KIND_PERMANENT, 2, 1, u"x")});
    // Id 2 is in use by x, so the imported folder becomes 11 and its child's link follows. Id 3 is
    // free and stays.
    nextId = 10;
    const std::string bytes = FileBytes(DATA_SIGNATURE_1_1)
                                  .add(KIND_FOLDER, 0, 2, -1, 1, 1, utf16(u"theirs"))
                                  .add(KIND_PERMANENT, 0, 3, 2, 1, 1, utf16(u"y"))
                                  .str();
    DataList imported;
    // Reading fills only the separate list, with its ids already fitted to the loaded data. The
    // tree changes in importData.
    ASSERT_TRUE(tree.readFile(writeBytes("import.v3d", bytes), FORMAT_NATIVE, imported));
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported.front().id, 11);
    EXPECT_EQ(imported.back().id, 3);
    EXPECT_EQ(imported.back().parentId, 11);
    ASSERT_TRUE(tree.importData(itemWithTitle(u"mine"), imported));
    // The imported records arrive in a new folder of their own, placed after the given item and
    // not inside it.
    EXPECT_EQ(shape(), "mine[x],#62260[theirs[y]]");
}

TEST_F(TreeFiles, ImportedIdsStayClearOfTheTreeAndOfEachOther) {
    // Loaded: mine (1) [x (2)], z (11). Each file is imported after "mine".
    struct Row {
        std::uint8_t kind;
        std::int32_t id;
        std::int32_t parentId;
        const char16_t* title;
    };
    struct Case {
        const char* name;
        std::int32_t counter;
        std::vector<Row> file;
        std::string imported;  // the shape inside "Imported"
    };
    const std::uint8_t F = KIND_FOLDER, D = KIND_PERMANENT;
    const Case cases[] = {
        // 2 is the tree's; the counter rule would give it 12, which the file's G has.
        {"above the counter, new id taken by the file",
         1,
         {{F, 2, -1, u"F"}, {F, 12, -1, u"G"}, {D, 3, 2, u"a"}, {D, 13, 12, u"b"}},
         "F[a],G[b]"},
        {"below the counter, nested",
         100,
         {{F, 1, -1, u"F"}, {F, 2, 1, u"H"}, {D, 11, 2, u"c"}, {D, 5, 1, u"d"}},
         "F[H[c],d]"},
        // The counter's next id is the file's own folder; the tree's 11 goes elsewhere.
        {"equal to the counter",
         5,
         {{F, 6, -1, u"F"}, {D, 16, 6, u"a"}, {F, 11, -1, u"G"}, {D, 26, 11, u"b"}},
         "F[a],G[b]"},
        // The "Imported" folder itself takes 21, which the file's folder has.
        {"the new folder's id", 20, {{F, 21, -1, u"F"}, {D, 22, 21, u"a"}}, "F[a]"},
        {"no ids", 0, {{F, 0, -1, u"F"}, {D, 0, -1, u"a"}}, "F,a"},
        // A damaged file: the second 30 holds what follows it.
        {"one id twice", 29, {{F, 30, -1, u"F"}, {D, 31, 30, u"a"}, {F, 30, -1, u"G"}, {D, 32, 30, u"b"}}, "F[a],G[b]"},
        // A record whose parent is not in the file never lands under the tree's own.
        {"a parent only the tree has", 40, {{D, 41, 1, u"lost"}, {D, 42, -1, u"kept"}}, "kept"},
    };
    platform.systemFake.strings[IDS_IMPORTED_FOLDER] = u"Imported";
    for (const Case& c : cases) {
        load({record(KIND_FOLDER, 1, -1, u"mine"), record(KIND_PERMANENT, 2, 1, u"x"),
              record(KIND_PERMANENT, 11, -1, u"z")});
        nextId = c.counter;
        FileBytes bytes(DATA_SIGNATURE_1_1);
        for (const Row& row : c.file) bytes.add(row.kind, 0, row.id, row.parentId, 1, 1, utf16(row.title));
        DataList imported;
        ASSERT_TRUE(tree.readFile(writeBytes("import.v3d", bytes.str()), FORMAT_NATIVE, imported)) << c.name;
        ASSERT_TRUE(tree.importData(itemWithTitle(u"mine"), imported)) << c.name;
        EXPECT_EQ(shape(), "mine[x],Imported[" + c.imported + "],z") << c.name;
        std::set<std::int32_t> ids;
        for (const DataEntry& entry : tree.records())
            EXPECT_TRUE(ids.insert(entry.id).second) << c.name << " " << entry.id;
    }
}

TEST_F(TreeFiles, OtherFormatNamesGoToAPluginAndReportTheMissingOne) {
    load({record(KIND_PERMANENT, 1, -1, u"a")});
    platform.systemFake.strings[IDS_NO_PLUGIN_FOR_READING] = u"No plugin for reading.";
    platform.systemFake.strings[IDS_NO_PLUGIN_FOR_WRITING] = u"No plugin for writing.";
    const Text path = writeBytes("native.v3d", std::string(DATA_SIGNATURE_1_1));
    EXPECT_FALSE(tree.reloadData(path, FORMAT_NATIVE_1_1));  // 1.1 is a signature, not a format name
    EXPECT_EQ(shape(), "a");
    EXPECT_EQ(tree.lastFileProblem(), u"No plugin for reading.");
    EXPECT_FALSE(tree.writeFile(pathIn("other.xyz"), u"Other Format", nullptr));
    EXPECT_EQ(tree.lastFileProblem(), u"No plugin for writing.");
    EXPECT_TRUE(platform.dialogsFake.messages.empty());  // the callers tell, once
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(pathIn("other.xyz"))));
}

TEST_F(TreeFiles, AFailedSaveKeepsThePreviousFileWhole) {
    load({record(KIND_PERMANENT, 1, -1, u"first")});
    const Text path = pathIn("keep.v3d");
    ASSERT_TRUE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
    const std::string before = readBytes(path);
    tree.AddData(nullptr, record(KIND_PERMANENT, 0, 0, u"second"), false);

    platform.systemFake.failReplace = true;
    EXPECT_FALSE(tree.writeFile(path, FORMAT_NATIVE, nullptr));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(tree.writeFile(pathIn("no such folder/x.v3d"), FORMAT_NATIVE, nullptr));
    const auto files =
        std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()), {});
    EXPECT_EQ(files, 1);  // no temporary file is left behind
}

}  // namespace
}  // namespace v3

namespace v3 {
namespace {

// Whatever is left after the last complete record is damage: the file did not read
// cleanly, though the records before it load.
TEST(DataFileDamage, BytesAfterTheLastCompleteRecordAreReportedAsDamage) {
    FileBytes good(DATA_SIGNATURE_1_1);
    // Twenty records of equal size, so the start of any one can be calculated: record n begins at
    // 13 + (n - 1) * 40.
    for (int id = 1; id <= 20; ++id) good.add(KIND_PERMANENT, 0, id, -1, 1, 1, utf16(u"t"), utf16(u"data"));
    const std::string& clean = good.str();
    const std::size_t recordSize = 30 + 2 + 8;
    std::string hugeMiddle = clean;  // record 11 declares a data size of 0x7FFFFFFF
    // Skips ten records, then the 18 bytes before the title size, the size itself and the two-byte
    // title, ending at offset 437 where the data size of record 11 begins.
    const std::size_t dataSizeAt = 13 + 10 * recordSize + 22 + 2;
    hugeMiddle.replace(dataSizeAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string hugeTitle = clean;  // the first record declares a 4 GB title
    // The title size follows the first 18 bytes of the record. A size larger than the rest of the
    // file must end the reading and not lead to a huge allocation.
    hugeTitle.replace(13 + 18, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    std::string junk(DATA_SIGNATURE_1_1);
    // The bytes come from a formula, so the junk is the same on every run.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919 + 13) % 251));

    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
        bool damaged;
    };
    // The cuts after three records leave 1 and 20 bytes of the fourth, the latter ending halfway
    // through the title size. Taking 5 bytes off the end removes the last options size and one
    // byte of data.
    const Case cases[] = {
        {"clean", clean, 20, false},
        {"signature only", std::string(DATA_SIGNATURE_1_1), 0, false},
        {"huge size in a middle record", hugeMiddle, 10, true},
        {"huge first title", hugeTitle, 0, true},
        {"signature and junk", junk, 0, true},
        {"cut inside the kind", clean.substr(0, 13 + 3 * recordSize + 1), 3, true},
        {"cut inside a size", clean.substr(0, 13 + 3 * recordSize + 20), 3, true},
        {"cut inside a text", clean.substr(0, clean.size() - 5), 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileDamage damage;
        const auto records = parseDataFile(c.bytes, nullptr, &damage);
        // Damage is reported beside the records and not as a failure, so a result must exist even
        // when no record could be read.
        ASSERT_TRUE(records);
        EXPECT_EQ(records->size(), c.records);
        EXPECT_EQ(damage.damaged, c.damaged);
    }
    // The replacement signature also has 13 characters, so the records behind it are intact and
    // only the version is unknown. That gives no result at all, unlike damage.
    EXPECT_FALSE(parseDataFile("Vrilo3Data9.9" + clean.substr(13), nullptr));  // unknown: not ours to judge
}

}  // namespace
}  // namespace v3
