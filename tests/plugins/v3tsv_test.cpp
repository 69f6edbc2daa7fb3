/*
 * Checks the tab-separated format in both directions: records are written and compared byte for
 * byte, and hand-made bytes are read into records or refused with a message. Those tests share the
 * one `format`, while the cell escaping is also tested directly on its two functions.
 */
#include <gtest/gtest.h>

#include "SampleRecords.h"
#include "base/Text.h"
#include "v3tsv/TsvFormat.h"

namespace v3tsv {
namespace {

using v3data::Language;
using v3data::Records;
using v3data::test::sample;

const TsvFormat& format = tsvFormat();
// The text begins with the UTF-8 byte order mark. The last hex escape ends at the p only because p
// is no hex digit; a first column starting with a to f would be swallowed into it.
const std::string kHeader = "\xEF\xBB\xBFpath\ttitle\tdata\toptions\tkind\ticon\tid\tcreated\tmodified\r\n";

Records readBack(const std::string& bytes) { return v3data::test::readBack(format, bytes); }

TEST(V3TsvTest, ReadsBackWhatItWritesByteForByte) {
    v3data::test::expectRoundTrips(format);
}

TEST(V3TsvTest, EscapesReversibly) {
    // The backslash itself must be doubled, or C:\new would come back with a line feed in place of
    // \n.
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"plain", u"plain"},           {u"a\tb", u"a\\tb"},
        {u"a\r\nb\n", u"a\\r\\nb\\n"},  {u"C:\\new", u"C:\\\\new"},
        {u"\\t is not a tab", u"\\\\t is not a tab"},
        {u"a/b", u"a/b"},               {u"", u""},
        {u"末尾\\", u"末尾\\\\"},
    };
    for (const auto& [text, cell] : cases) {
        EXPECT_EQ(escapeCell(text), cell);
        EXPECT_EQ(unescapeCell(cell), text);
    }
    EXPECT_EQ(unescapeCell(u"\\x and a lone \\"), u"\\x and a lone \\");  // unknown escapes stay
}

TEST(V3TsvTest, WritesOneRowPerItemUnderItsFolderPath) {
    const Records records = {sample(VRILO3_KIND_FOLDER | VRILO3_KIND_EXPANDED, 1, -1, u"Mail/Work"),
                             sample(VRILO3_KIND_PERMANENT, 2, 1, u"Sign", u"Regards,\r\nMe", {}, 3)};
    // A slash inside a title is escaped in the path column only, so it can't pass for a folder
    // separator: the title Mail/Work becomes /Mail\/Work in its child's row. The folder has parent
    // -1, hence its empty path.
    EXPECT_EQ(format.write(records),
              kHeader + "\tMail/Work\t\t\tfolder+open\t\t1\t2026-01-01T00:00:01Z\t2026-01-01T00:00:02Z\r\n" +
                  "/Mail\\/Work\tSign\tRegards,\\r\\nMe\t\tdata\topen\t2\t2026-01-01T00:00:02Z\t2026-01-01T00:00:04Z\r\n");
}

TEST(V3TsvTest, ReadsASpreadsheetsOwnRows) {
    // Columns in another order, no ids or times, folders named only by paths, CR LF or
    // LF, UTF-16 with its mark as a spreadsheet saves "Unicode text".
    const std::u16string text =
        u"Title\tData\tPath\r\nHello\tHi!\t/Greetings/Short\nBye\tSee you\t/Greetings\r\nTop\tt\t\r\n\r\n";
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to match the FF FE mark.
    for (char16_t c : text) utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    const Records records = readBack(utf16);
    // Three rows give five records, because each folder is created when a path first names it and
    // stands before its contents. The second row finds Greetings already there and reuses it, and
    // the blank last row adds nothing.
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

TEST(V3TsvTest, RefusesBadRowsWithTheReason) {
    // Row numbers count the header as row 1 and include blank rows, which is why smile is reported
    // in row 3. The id 4294967296 is 2^32, one more than 32 bits can hold.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "The first row must name the columns"},
        {"one\ttwo\r\nx\ty\r\n", "The first row must name the columns"},
        {"title\tkind\r\nx\tfile\r\n", "Row 2: unknown kind \"file\""},
        {"title\tkind\r\nx\tdata+open\r\n", "Row 2: unknown kind \"data+open\""},
        {"title\ticon\r\n\r\nx\tsmile\r\n", "Row 3: unknown icon \"smile\"."},
        {"title\tid\r\nx\t12a\r\n", "Row 2: \"12a\" in the column id is not a whole number"},
        {"title\tid\r\nx\t4294967296\r\n", "Row 2: \"4294967296\" in the column id"},
        {"title\tcreated\r\nx\t2026-13-01T00:00:00Z\r\n", "Row 2: \"2026-13-01T00:00:00Z\" in the column created is not a time"},
    };
    for (const auto& [bytes, reason] : cases) v3data::test::expectRefused(format, bytes, reason);
}

}  // namespace
}  // namespace v3tsv
