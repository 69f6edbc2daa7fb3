/*
 * Checks the JSON form of the records from both sides: the exact bytes written, the records read
 * back, and the reason given for a damaged file. The tests share one reader and writer, `format`.
 * In memory the records are a flat list in which parentId names a folder by id, while the file
 * nests items inside "children"; write() and read() convert between the two. Members unknown to
 * the format travel in a record's `extra` and in the read result's `extra`, and write() needs both
 * to give a file back unchanged.
 */
#include <gtest/gtest.h>

#include "SampleRecords.h"
#include "base/FileBytes.h"
#include "base/Text.h"
#include "v3json/JsonFormat.h"

namespace v3json {
namespace {

using v3data::Language;
using v3data::Records;
using v3data::test::sample;

const JsonFormat& format = jsonFormat();

Records readBack(const std::string& bytes) { return v3data::test::readBack(format, bytes); }

TEST(V3JsonTest, ReadsBackWhatItWritesByteForByte) { v3data::test::expectRoundTrips(format); }

TEST(V3JsonTest, WritesNestedObjectsWithStableKeysAndTabs) {
    // Id 2 names id 1 as its parent, so it is written inside that folder's "children"; -1 puts a
    // record at the top. The times expected below follow from the ids: id 3 is created at second 3
    // and modified at second 6. The second folder is not expanded and has no items, so "expanded"
    // is left out while "children" stays as an empty list.
    const Records records = {sample(VRILO3_KIND_FOLDER | VRILO3_KIND_EXPANDED, 1, -1, u"Greetings"),
                             sample(VRILO3_KIND_PERMANENT, 2, 1, u"Hello", u"Hello, \"world\"\r\n", u"macro=no", 1),
                             sample(VRILO3_KIND_FOLDER, 3, -1, u"空", {})};
    EXPECT_EQ(format.write(records),
              "{\n"
              "\t\"format\": \"Vrilo3 JSON\",\n"
              "\t\"version\": 1,\n"
              "\t\"items\": [\n"
              "\t\t{\n"
              "\t\t\t\"title\": \"Greetings\",\n"
              "\t\t\t\"kind\": \"folder\",\n"
              "\t\t\t\"expanded\": true,\n"
              "\t\t\t\"id\": 1,\n"
              "\t\t\t\"created\": \"2026-01-01T00:00:01Z\",\n"
              "\t\t\t\"modified\": \"2026-01-01T00:00:02Z\",\n"
              "\t\t\t\"children\": [\n"
              "\t\t\t\t{\n"
              "\t\t\t\t\t\"title\": \"Hello\",\n"
              "\t\t\t\t\t\"kind\": \"data\",\n"
              "\t\t\t\t\t\"icon\": \"datetime\",\n"
              "\t\t\t\t\t\"data\": \"Hello, \\\"world\\\"\\r\\n\",\n"
              "\t\t\t\t\t\"options\": \"macro=no\",\n"
              "\t\t\t\t\t\"id\": 2,\n"
              "\t\t\t\t\t\"created\": \"2026-01-01T00:00:02Z\",\n"
              "\t\t\t\t\t\"modified\": \"2026-01-01T00:00:04Z\"\n"
              "\t\t\t\t}\n"
              "\t\t\t]\n"
              "\t\t},\n"
              "\t\t{\n"
              "\t\t\t\"title\": \"\xE7\xA9\xBA\",\n"
              "\t\t\t\"kind\": \"folder\",\n"
              "\t\t\t\"id\": 3,\n"
              "\t\t\t\"created\": \"2026-01-01T00:00:03Z\",\n"
              "\t\t\t\"modified\": \"2026-01-01T00:00:06Z\",\n"
              "\t\t\t\"children\": []\n"
              "\t\t}\n"
              "\t]\n"
              "}\n");
    // With no records the result is still a complete document, and the empty list stays on one
    // line.
    EXPECT_EQ(format.write({}), "{\n\t\"format\": \"Vrilo3 JSON\",\n\t\"version\": 1,\n\t\"items\": []\n}\n");
}

// Only what JSON asks for is escaped; everything else goes out as UTF-8.
TEST(V3JsonTest, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"plain text", "plain text"},
        {u"\"a\\b\"", "\\\"a\\\\b\\\""},
        {u"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {u"\x01\x1f\x7f/", "\\u0001\\u001f\x7f/"},
        {u"é空\U0001F600", "\xC3\xA9\xE7\xA9\xBA\xF0\x9F\x98\x80"},
        {u"a\xD800"
         u"z\xDC00",
         "a\xEF\xBF\xBDz\xEF\xBF\xBD"},  // lone surrogates
    };
    for (const auto& [text, escaped] : cases) {
        SCOPED_TRACE(v3::toUtf8(text));
        const std::string bytes = format.write({sample(VRILO3_KIND_PERMANENT, 1, -1, text)});
        // The search text includes the closing quote, the comma and the line break, so a title
        // with anything left over after the expected text does not match.
        EXPECT_NE(bytes.find("\t\t\t\"title\": \"" + escaped + "\",\n"), std::string::npos) << bytes;
    }
}

TEST(V3JsonTest, AHandWrittenFileNeedsOnlyTexts) {
    const Records records = readBack(R"({"items": [
        {"data": "first"},
        {"title": "Folder", "children": [{"data": "inside", "id": 7}, {"data": "copy of inside", "id": 7}]},
        {"data": "last", "created": 5}
    ]})");
    // Records come in the order of the text, a folder before its children: first, Folder, inside,
    // copy of inside, last. The kind is inferred, as an item with "children" becomes a folder and
    // one without becomes a permanent entry.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, VRILO3_KIND_PERMANENT);
    EXPECT_EQ(records[0].created, 0);  // the program stamps the time of reading
    EXPECT_EQ(records[1].kind, VRILO3_KIND_FOLDER);
    EXPECT_EQ(records[2].parentId, records[1].id);
    EXPECT_EQ(records[3].parentId, records[1].id);
    EXPECT_EQ(records[4].created, 5);
    // Missing and repeated ids become fresh ones; the given one stays.
    EXPECT_EQ(records[2].id, 7);
    // A set drops duplicates, so equal sizes prove that the five ids differ. Two items ask for id
    // 7, and the first of them keeps it.
    std::set<std::int32_t> ids;
    for (const auto& record : records) ids.insert(record.id);
    EXPECT_EQ(ids.size(), records.size());
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(V3JsonTest, RefusesDamagedFilesWithTheReason) {
    // Positions in the reasons can be checked by hand. In the first case the second line is `
    // {"data": "x",}`, where the comma stands in column 15 and the brace that may not follow it in
    // column 16. Item paths count from 0 and go down through "children". 4294967296 is 2^32, one
    // more than 32 bits can hold, and 30 February has the shape of a time but is no date. A
    // "children" list is refused on a data item even when it is empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"items\": [\n  {\"data\": \"x\",}\n]}", "not valid JSON (line 2, column 16)"},
        {"", "not valid JSON (line 1, column 1)"},
        {"[]", "the top level must be an object"},
        {"{\"items\": {}}", "the top level must be an object"},
        {"{\"format\": \"Vrilo3 TSV\", \"items\": []}",
         "The file is in the format \"Vrilo3 TSV\", not in Vrilo3 JSON."},
        {"{\"format\": 1, \"items\": []}", "the top level must be an object"},
        {"{\"version\": 2, \"items\": []}", "version 2 of the Vrilo3 JSON format"},
        {"{\"items\": [3]}", "items[0]: an item must be an object."},
        {"{\"items\": [{\"title\": 3}]}", "items[0]: \"title\" must be a text."},
        {"{\"items\": [{\"children\": [{\"data\": [\"x\"]}]}]}", "items[0].children[0]: \"data\" must be a text."},
        {"{\"items\": [{\"id\": \"7\"}]}", "items[0]: \"id\" must be a whole number."},
        {"{\"items\": [{\"id\": 4294967296}]}", "items[0]: \"id\" is out of range."},
        {"{\"items\": [{\"id\": 1.5}]}", "items[0]: \"id\" must be a whole number."},
        {"{\"items\": [{\"kind\": \"file\"}]}", "items[0]: unknown kind \"file\""},
        {"{\"items\": [{\"icon\": \"smile\"}]}", "items[0]: unknown icon \"smile\"."},
        {"{\"items\": [{\"expanded\": 1}]}", "items[0]: \"expanded\" must be true or false."},
        {"{\"items\": [{\"created\": \"2026-02-30T00:00:00Z\"}]}", "items[0]: \"created\" must be a time"},
        {"{\"items\": [{\"modified\": \"yesterday\"}]}", "items[0]: \"modified\" must be a time"},
        {"{\"items\": [{\"kind\": \"data\", \"children\": []}]}", "items[0]: only folders have \"children\"."},
        {"{\"items\": [{\"children\": 1}]}", "items[0]: \"children\" must be a list."},
    };
    for (const auto& [bytes, reason] : cases) v3data::test::expectRefused(format, bytes, reason);
}

// Members of other tools and of people editing the file come back where they were: at
// the top, between our keys, after an item's children, nested values with numbers as written.
TEST(V3JsonTest, KeepsMembersItDoesNotKnowInTheirPlace) {
    const std::string file = *v3::readWholeFile(VRILO3_TEST_DATA "/formats/fixture.v3json");
    // The fixture has to contain these members, or the comparison of bytes below would pass
    // without testing them. The weight is written 1.50 because a number that went through a double
    // would come back as 1.5.
    for (const char* member : {"\t\"generator\"", "\t\t\t\t\t\"color\"", "\"weight\": 1.50", "\t\"stats\""})
        ASSERT_NE(file.find(member), std::string::npos) << member;
    const v3data::ReadResult read = format.read(file, Language::English);
    ASSERT_TRUE(read.records) << v3::toUtf8(read.error);
    EXPECT_EQ(format.write(*read.records, read.extra), file);
    // Through the program's hands a record keeps its members, also when its texts change;
    // a record left out takes its members with it.
    Records edited = *read.records;
    // The edit below goes by position, so this stops the test if the fixture's order changes.
    ASSERT_EQ(edited[5].title, u"Two lines");
    edited[5].data = u"changed";
    const std::string written = format.write(edited, read.extra);
    // "color" still stands directly before "kind" although another text of the same record has
    // changed.
    EXPECT_NE(written.find("\"color\": \"#ff0000\",\n\t\t\t\t\t\"kind\""), std::string::npos);
    EXPECT_NE(written.find("\"data\": \"changed\""), std::string::npos);
    EXPECT_EQ(format.write({edited[0]}, read.extra).find("\"note\""), std::string::npos);
    // A member that followed a key we leave out follows the one before that key.
    const v3data::ReadResult regular =
        format.read(R"({"items": [{"data": "x", "icon": "regular", "x-flag": 1, "id": 5}]})", Language::English);
    ASSERT_TRUE(regular.records);
    const std::string again = format.write(*regular.records, regular.extra);
    // The input has no "kind", but the writer adds it, and it leaves out the icon "regular".
    // "x-flag" came after that icon, so it now follows "kind", the key written before the icon's
    // place.
    EXPECT_NE(again.find("\"kind\": \"data\",\n\t\t\t\"x-flag\": 1,\n\t\t\t\"data\": \"x\""), std::string::npos)
        << again;
    EXPECT_EQ(readBack(again), *regular.records);
}

// The extra text comes back from the program; whatever it holds, we write valid JSON.
TEST(V3JsonTest, WritesOnlyMembersOfItsOwnForm) {
    Records records = {sample(VRILO3_KIND_PERMANENT, 1, -1, u"t", u"d")};
    // The first line identifies whose text this is; each member line after it has a number, a
    // quoted name and a value, separated by tabs. The first member is well formed. The others
    // reuse a key of the format itself, cut the value short, carry the number 99, or have no tabs.
    records[0].extra = u"v3json 1\n4\t\"ok\"\t[1]\n4\t\"title\"\t2\n4\t\"bad\"\t[1\n99\t\"slot\"\t3\nno tabs\n";
    const std::string bytes = format.write(records);
    // The value is laid out again at the item's depth, not copied: [1] comes out over three lines.
    EXPECT_NE(bytes.find("\"ok\": [\n\t\t\t\t1\n\t\t\t]"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("bad"), std::string::npos);
    EXPECT_EQ(bytes.find("slot"), std::string::npos);
    records[0].extra = u"another plug-in's own";
    // Extra text without the expected first line is ignored as a whole, so the bytes equal those
    // of a record that has none.
    EXPECT_EQ(format.write(records), format.write({sample(VRILO3_KIND_PERMANENT, 1, -1, u"t", u"d")}));
}

// Builds `depth` folders, one inside the other, around a single data item, so reading the result
// gives depth + 1 records. A level costs 34 bytes, 32 to open and 2 to close, with no indentation;
// the size test below uses this as its measure.
std::string nestedFolders(int depth) {
    std::string file = "{\"items\": [";
    for (int level = 0; level < depth; ++level) file += "{\"title\": \"level\", \"children\": [";
    file += "{\"data\": \"bottom\"}";
    for (int level = 0; level < depth; ++level) file += "]}";
    return file + "]}";
}

TEST(V3JsonTest, ReadsFoldersUpToTheDepthLimit) {
    EXPECT_EQ(readBack(nestedFolders(VRILO3_MAX_FOLDER_DEPTH)).size(), VRILO3_MAX_FOLDER_DEPTH + 1u);
    // One folder more is refused. The reason names the top item, not a path through a thousand
    // "children".
    v3data::test::expectRefused(format, nestedFolders(VRILO3_MAX_FOLDER_DEPTH + 1),
                                "items[0]: the folders are nested more than 1000 levels deep.");
}

// Indentation stops growing: a deep tree costs no more per item than a shallow one. (A
// tree this deep is more than the reader takes, but the writer must not multiply it.)
TEST(V3JsonTest, WritesADeepTreeWithinASmallFactorOfItsInput) {
    const std::string written = format.write(v3data::test::folderChain(5000));
    // The bound allows about 12 * 34 = 408 bytes for a folder. With a few tabs more at each level,
    // folders thousands of levels down would need thousands of tabs on every line.
    EXPECT_LT(written.size(), 12 * nestedFolders(5000).size());
    const std::string shallow = format.write(v3data::test::folderChain(50));
    // Compares the average size per folder, so cost that grows with depth shows up even if the
    // total stays under the bound above.
    EXPECT_LT(written.size() / 5000, 2 * shallow.size() / 50);
}

TEST(V3JsonTest, SaysWhyInJapanese) {
    // The language passed to read() selects the wording of the reason; the item path and the names
    // of the kinds stay as they are in the file.
    const v3data::ReadResult result = format.read("{\"items\": [{\"kind\": \"file\"}]}", Language::Japanese);
    EXPECT_EQ(result.error, u"items[0]: 不明な種類 \"file\" です (data、onetime、folder、history のいずれか)。");
}

}  // namespace
}  // namespace v3json
