/*
 * Checks the tab-separated form of the records: what is written, what is accepted from
 * spreadsheets and from the older backslash form, and the reason given for a refused file. A row
 * names its folder either by a path of titles or by the folder's id in the parent column, and
 * reading turns both into parentId. Folders that appear only in a path become records of their
 * own. Most expectations depend on the order of rows, since a parent id must belong to a folder
 * row above.
 */
#include <gtest/gtest.h>

#include "SampleRecords.h"
#include "base/Text.h"
#include "v3tsv/TsvFormat.h"

namespace v3tsv {
namespace {

using v3data::Records;
using v3data::test::sample;

const TsvFormat& format = tsvFormat();
const std::string kMark = "\xEF\xBB\xBF";
// The exact start of a written file: the UTF-8 mark, the columns in this order, and CR LF. The row
// tests build on it, so a change of columns shows up there.
const std::string kHeader = kMark + "title\tdata\toptions\tpath\tparent\tkind\ticon\tid\tcreated\tmodified\r\n";
// Has no parent column and starts with the path. Below this header the tests expect backslash
// escapes to be decoded, while below the other headers a backslash is plain text.
const std::string kOlderHeader = "path\ttitle\tdata\toptions\tkind\ticon\tid\tcreated\tmodified\r\n";

Records readBack(const std::string& bytes) { return v3data::test::readBack(format, bytes); }

// Builds little-endian UTF-16 with its mark FF FE: the low byte of a unit goes first, so U+65E5
// becomes E5 65. Units are copied unchecked, which lets a test put in a lone surrogate.
std::string utf16(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

// A path of `segments` folders named "f", as a spreadsheet user writes one.
std::string pathOf(std::size_t segments) {
    std::string path;
    for (std::size_t i = 0; i < segments; ++i) path += "/f";
    return path;
}

TEST(V3TsvTest, ReadsBackWhatItWritesByteForByte) { v3data::test::expectRoundTrips(format); }

// Quoted where a spreadsheet quotes: a leading quote, a tab, a CR or an LF; nowhere else.
TEST(V3TsvTest, QuotesCellsAsSpreadsheetsDo) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"plain", "plain"},
        {u"\"quoted\" start", "\"\"\"quoted\"\" start\""},
        {u"\"unbalanced start", "\"\"\"unbalanced start\""},
        {u"say \"hi\"", "say \"hi\""},
        {u"a\tb", "\"a\tb\""},
        {u"line1\r\nline2", "\"line1\r\nline2\""},
        {u"C:\\temp\\new", "C:\\temp\\new"},
        {u"", ""},
    };
    for (const auto& [text, cell] : cases) {
        SCOPED_TRACE(v3::toUtf8(text));
        const std::string bytes = format.write({sample(VRILO3_KIND_PERMANENT, 1, -1, u"t", text)});
        // The four tabs after the cell step over the empty options, path and parent to the kind;
        // the next two leave the icon empty before the id.
        EXPECT_EQ(bytes, kHeader + "t\t" + cell + "\t\t\t\tdata\t\t1\t2026-01-01T00:00:01Z\t2026-01-01T00:00:02Z\r\n");
        EXPECT_EQ(readBack(bytes).at(0).data, text);
    }
}

// Files as spreadsheets and Python's csv module write them.
TEST(V3TsvTest, ReadsWhatSpreadsheetsWrite) {
    // A row end inside quotes belongs to the cell and is kept as written, CR LF or LF alone. A row
    // holding nothing but a tab counts as empty, also before the header.
    const std::vector<std::tuple<const char*, std::string, std::vector<std::u16string>>> cases = {
        {"quotes doubled",
         "title\r\n\"\"\"quoted\"\" start\"\r\n\"say \"\"hi\"\"\"\r\n",
         {u"\"quoted\" start", u"say \"hi\""}},
        {"line breaks and tabs inside",
         "title\tx\r\n\"two\r\nlines\"\t1\r\n\"lf\nonly\"\t2\r\n\"a\tb\"\t3\r\n",
         {u"two\r\nlines", u"lf\nonly", u"a\tb"}},
        {"a quote inside an unquoted cell is text", "title\nsay \"hi\"\n", {u"say \"hi\""}},
        {"backslashes are text", "title\r\nC:\\temp\\new\r\n", {u"C:\\temp\\new"}},
        {"LF rows, no mark, no final line break", "title\none\ntwo", {u"one", u"two"}},
        {"CR rows", "title\rone\rtwo\r", {u"one", u"two"}},
        {"with the mark", kMark + "title\r\none\r\n", {u"one"}},
        {"empty rows passed over", "\r\ntitle\tdata\r\n\r\n\t\r\none\t\r\n", {u"one"}},
        {"UTF-16 with its mark", utf16(u"title\r\n\"two\r\nlines\"\r\n\x65E5\x672C\r\n"), {u"two\r\nlines", u"日本"}},
    };
    for (const auto& [name, bytes, titles] : cases) {
        SCOPED_TRACE(name);
        const Records records = readBack(bytes);
        ASSERT_EQ(records.size(), titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(records[i].title, titles[i]);
    }
}

// Files that versions before the spreadsheet form wrote still read as they were meant.
TEST(V3TsvTest, ReadsTheOlderBackslashForm) {
    const std::string older = kMark + kOlderHeader +
                              "\tMail/Work\t\t\tfolder+open\t\t1\t2026-01-01T00:00:01Z\t2026-01-01T00:00:02Z\r\n"
                              "/Mail\\/Work\tSign\tRegards,\\r\\nMe\\tC:\\\\new\t\tdata\topen\t2\t\t\r\n"
                              "/Mail\\/Work\t\"quoted\" start\t\"x\"\t\tdata\t\t3\t\t\r\n"
                              "\t\"unbalanced start\t\"\"\"as saved again\"\"\"\t\tdata\t\t4\t\t\r\n";
    const Records records = readBack(older);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].title, u"Mail/Work");
    // The path /Mail\/Work has one segment, because the escaped slash is part of the title;
    // unescaped it would name a folder Work inside Mail.
    EXPECT_EQ(records[1].parentId, 1);
    // Escapes are decoded from left to right. In C:\\new the two backslashes make one, and the n
    // after them is a plain letter; replacing \n first would put a line break there.
    EXPECT_EQ(records[1].data, u"Regards,\r\nMe\tC:\\new");
    EXPECT_EQ(records[2].parentId, 1);
    EXPECT_EQ(records[2].title, u"\"quoted\" start");  // never quoted by the older writer
    // Under the spreadsheet rule this cell would lose its quotes and read as x.
    EXPECT_EQ(records[2].data, u"\"x\"");
    EXPECT_EQ(records[3].title, u"\"unbalanced start");
    EXPECT_EQ(records[3].data, u"\"as saved again\"");  // quoted by a spreadsheet that saved it again
    // Written again in today's form, the texts read back the same.
    EXPECT_EQ(readBack(format.write(records)), records);
}

TEST(V3TsvTest, ReadsASpreadsheetsOwnRows) {
    // Columns in another order, no ids or times, folders named only by paths.
    const Records records =
        readBack("Title\tData\tPath\r\nHello\tHi!\t/Greetings/Short\nBye\tSee you\t/Greetings\r\nTop\tt\t\r\n");
    // Three rows give five records, because a folder named only by a path is created just before
    // the first row that needs it. Hello brings in Greetings and Short, and Bye finds Greetings
    // already there. Column names match in either case, and the rows may end differently within
    // one file.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].title, u"Greetings");
    EXPECT_EQ(records[0].kind, VRILO3_KIND_FOLDER);
    EXPECT_EQ(records[1].title, u"Short");
    EXPECT_EQ(records[1].parentId, records[0].id);
    EXPECT_EQ(records[2].data, u"Hi!");
    EXPECT_EQ(records[2].parentId, records[1].id);
    EXPECT_EQ(records[3].parentId, records[0].id);
    EXPECT_EQ(records[4].parentId, -1);
    EXPECT_EQ(records[4].created, 0);  // the program stamps the time of reading
}

// Short paths for a person to read; past kLongestPath the folder's id, so that a row
// costs the same at any depth.
TEST(V3TsvTest, NamesDeepFoldersByIdAndStaysLinear) {
    const Records shallow = v3data::test::folderChain(50);
    const Records deep = v3data::test::folderChain(5000);
    const std::string shallowBytes = format.write(shallow);
    const std::string deepBytes = format.write(deep);
    // In a shallow tree the path column is filled and the parent column empty; in the deep tree
    // below it is the other way round, with 5000 as the parent.
    EXPECT_NE(shallowBytes.find("\t/level/level\t\tfolder\t"), std::string::npos);
    EXPECT_NE(deepBytes.find("\nbottom\tdeep\t\t\t5000\tdata\t"), std::string::npos);
    // Compares average bytes per record. With full paths, "/level" alone would add 6 bytes per
    // level, about 30,000 to the deepest row.
    EXPECT_LT(deepBytes.size() / deep.size(), 2 * shallowBytes.size() / shallow.size());
}

TEST(V3TsvTest, ReadsPathsAndParentsUpToTheDepthLimit) {
    const std::string header = "title\tpath\r\n";
    EXPECT_EQ(readBack(header + "x\t" + pathOf(1) + "\r\n").size(), 2u);
    // Every segment becomes a folder record, so 1000 segments and the row itself give 1001
    // records.
    const Records deepest = readBack(header + "x\t" + pathOf(VRILO3_MAX_FOLDER_DEPTH) + "\r\n");
    ASSERT_EQ(deepest.size(), VRILO3_MAX_FOLDER_DEPTH + 1u);
    EXPECT_EQ(deepest.back().parentId, deepest[deepest.size() - 2].id);
    // The header is row 1 and x at the top level is row 2, so the path with 1001 segments is in
    // row 3.
    v3data::test::expectRefused(format, header + "x\t\r\ny\t" + pathOf(VRILO3_MAX_FOLDER_DEPTH + 1) + "\r\n",
                                "Row 3: the folders are nested more than 1000 levels deep.");
    // A chain of parent ids one folder too deep: the last folder lies inside 1,001.
    std::string chain = "title\tkind\tid\tparent\r\n";
    // Ids run from 1 to 1002, and the header moves id 1002 to row 1003. Id 1001 lies inside 1000
    // folders and is still accepted, so the reason must name the row after it.
    for (int level = 1; level <= VRILO3_MAX_FOLDER_DEPTH + 2; ++level)
        chain += "f\tfolder\t" + std::to_string(level) + "\t" + (level > 1 ? std::to_string(level - 1) : "") + "\r\n";
    v3data::test::expectRefused(format, chain, "Row 1003: the folders are nested more than 1000 levels deep.");
}

TEST(V3TsvTest, RefusesBadRowsWithTheReason) {
    // Rows count from 1 with the header and blank rows included, but a line break inside quotes
    // starts no new row. An unclosed quote is reported at the row where it opens. Bytes also count
    // from 1, with the mark included: after EF BB BF and the 7 bytes of the header row, FF is byte
    // 11. In the UTF-16 case the mark takes 2 bytes, the header 14 and "lone " 10, so the
    // surrogate starts at byte 27.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "The first row must name the columns"},
        {"one\ttwo\r\nx\ty\r\n", "The first row must name the columns"},
        {"title\tkind\r\nx\tfile\r\n", "Row 2: unknown kind \"file\""},
        {"title\tkind\r\nx\tdata+open\r\n", "Row 2: unknown kind \"data+open\""},
        {"title\ticon\r\n\r\nx\tsmile\r\n", "Row 3: unknown icon \"smile\"."},
        {"title\tid\r\nx\t12a\r\n", "Row 2: \"12a\" in the column id is not a whole number"},
        {"title\tid\r\nx\t4294967296\r\n", "Row 2: \"4294967296\" in the column id"},
        {"title\tcreated\r\nx\t2026-13-01T00:00:00Z\r\n",
         "Row 2: \"2026-13-01T00:00:00Z\" in the column created is not a time"},
        {"title\tparent\r\nx\t7\r\n", "Row 2: the parent 7 is the id of no folder row above it."},
        {"title\r\nok\r\n\"unbalanced start\r\none\r\ntwo\r\n",
         "Row 3: a cell that starts with a quote has no closing quote."},
        {"title\tdata\r\n\"quoted\" start\tx\r\n", "Row 2: text follows the closing quote of a cell."},
        {"title\r\nok\r\n\"two\r\nlines\"\r\nbad \xC3\x28\r\n", "Row 4: the file is not valid UTF-8 at byte 30."},
        {"title\r\n\"bad \xED\xA0\x80 inside\r\na quoted cell\"\r\n", "Row 2: the file is not valid UTF-8 at byte 13."},
        {kMark + "title\r\n\xFF", "Row 2: the file is not valid UTF-8 at byte 11."},
        {utf16(u"title\r\nlone \xD800 surrogate\r\n"), "Row 2: the file is not valid UTF-16 at byte 27."},
    };
    for (const auto& [bytes, reason] : cases) v3data::test::expectRefused(format, bytes, reason);
}

}  // namespace
}  // namespace v3tsv
