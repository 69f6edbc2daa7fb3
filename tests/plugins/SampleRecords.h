/*
 * Builds lists of records and holds a data format to them: what the format writes must read back
 * equal, and bytes it cannot accept must be refused with a fitting reason. One helper fills a
 * single record, others gather such records into named cases, and the round-trip check sends each
 * case through a write, a read and a second write. Nothing is shared between calls; the lists are
 * built anew each time.
 */
#pragma once
// Record lists that the data plug-ins' round trips share: what the program hands a
// plug-in, in tree order with parentId links.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Text.h"
#include "dataplugin/Format.h"
#include "dataplugin/Records.h"

namespace v3data::test {

inline Record sample(std::uint32_t kind, std::int32_t id, std::int32_t parentId, std::u16string title,
                     std::u16string data = {}, std::u16string options = {}, std::int32_t icon = 0) {
    Record record;
    record.kind = kind;
    record.icon = icon;
    record.id = id;
    record.parentId = parentId;
    record.created = 1767225600 + id;  // 2026-01-01 and a few seconds
    // Twice the id, so that the two times differ for every id but 0: id 5 is created at 1767225605
    // and modified at 1767225610.
    record.modified = 1767225600 + 2 * id;
    record.title = std::move(title);
    record.data = std::move(data);
    record.options = std::move(options);
    return record;
}

// The records of bytes that the format must accept.
inline Records readBack(const Format& format, const std::string& bytes) {
    ReadResult result = format.read(bytes, Language::English);
    // This expectation does not end the test. A refused read goes on as an empty list, so for the
    // empty tree, where the lists would still be equal, only this line reports the refusal.
    EXPECT_TRUE(result.records) << v3::toUtf8(result.error);
    return result.records ? *result.records : Records{};
}

// The refusal of bytes, with a reason that contains `reason`.
inline void expectRefused(const Format& format, const std::string& bytes, const std::string& reason) {
    SCOPED_TRACE(bytes);
    const ReadResult result = format.read(bytes, Language::English);
    EXPECT_FALSE(result.records);
    // An empty `reason` is found at position 0 of any message, so a caller has to pass words that
    // tell this refusal from others.
    EXPECT_NE(v3::toUtf8(result.error).find(reason), std::string::npos) << v3::toUtf8(result.error);
}

// `depth` folders inside each other, and an item in the innermost.
inline Records folderChain(std::int32_t depth) {
    // Ids run from 1 at the top, and each folder's parent is the id before it. Depth 3 gives
    // folders 1 (parent -1), 2 (parent 1) and 3 (parent 2), then item 4 in folder 3; depth 0 gives
    // item 1 alone at the top level.
    Records chain;
    for (std::int32_t level = 1; level <= depth; ++level)
        chain.push_back(sample(VRILO3_KIND_FOLDER, level, level == 1 ? -1 : level - 1, u"level"));
    chain.push_back(sample(VRILO3_KIND_PERMANENT, depth + 1, depth == 0 ? -1 : depth, u"bottom", u"deep"));
    return chain;
}

// What every format keeps: the records of each sample case read back equal, and the bytes
// written again the same.
inline void expectRoundTrips(const Format& format);

struct SampleCase {
    const char* name;
    Records records;
};

// The session tests take cases 1 and 2 by index, so a new case goes after those. Within a case the
// ids are unique, and a parent comes before its children.
inline std::vector<SampleCase> sampleCases() {
    std::vector<SampleCase> cases;
    cases.push_back({"empty tree", {}});
    cases.push_back({"every kind, icon and flag",
                     {sample(VRILO3_KIND_FOLDER | VRILO3_KIND_EXPANDED, 1, -1, u"Open folder"),
                      sample(VRILO3_KIND_PERMANENT, 2, 1, u"Auto", u"plain", {}, -1),
                      sample(VRILO3_KIND_PERMANENT, 3, 1, u"Date", u"$YYYY", {}, 1),
                      sample(VRILO3_KIND_PERMANENT, 4, 1, u"Keys", u"<vriloKEY>", {}, 7),
                      sample(VRILO3_KIND_FOLDER, 5, 1, u"Closed", {}, u"hotkey=CTRL+1\r\n"),
                      sample(VRILO3_KIND_ONETIME, 6, 5, u"Once", u"stocked"),
                      sample(VRILO3_KIND_HISTORY | VRILO3_KIND_EXPANDED, 7, -1, u"History", {}, u"count=10"),
                      sample(VRILO3_KIND_FOLDER, 8, -1, u"Empty folder")}});
    // A surrogate pair is one character but two UTF-16 units: the title of record 11 has 5
    // characters and a size of 6.
    cases.push_back(
        {"Japanese, surrogate pairs and empty texts",
         {sample(VRILO3_KIND_FOLDER, 10, -1, u"挨拶"),
          sample(VRILO3_KIND_PERMANENT, 11, 10, u"絵文字 \U0001F600", u"𠮷野家 \U0001F363"),
          sample(VRILO3_KIND_PERMANENT, 12, 10, {}, {}), sample(VRILO3_KIND_PERMANENT, 13, -1, u"", u"x", u"")}});
    // The backslashes in "C:\temp\new" are plain text; a reader that took \t and \n there for
    // escapes would change the title.
    cases.push_back({"cells that spreadsheets quote",
                     {sample(VRILO3_KIND_FOLDER, 40, -1, u"\"quoted\" start"),
                      sample(VRILO3_KIND_PERMANENT, 41, 40, u"\"unbalanced start", u"say \"hi\"\r\nbye"),
                      sample(VRILO3_KIND_PERMANENT, 42, 40, u"C:\\temp\\new", u"a\tb", u"\"")}});
    // Real line breaks and tabs stand beside a literal backslash and n, and one text ends in a
    // backslash, so escaping has to keep them all apart.
    cases.push_back(
        {"tabs, line breaks, backslashes, quotes, slashes and control characters",
         {sample(VRILO3_KIND_FOLDER, 20, -1, u"a/b\\c\t"),
          sample(VRILO3_KIND_PERMANENT, 21, 20, u"\"quoted\"", u"line1\r\nline2\n\ttab\\n literal\\", u"k=v\r\nx=\\t"),
          sample(VRILO3_KIND_FOLDER, 22, 20, u"/"), sample(VRILO3_KIND_PERMANENT, 23, 22, u"\x01\x1f\x7f", u"\b\f")}});
    // Folders that share a title with a sibling, and one with an empty title.
    cases.push_back({"siblings with one title",
                     {sample(VRILO3_KIND_FOLDER, 30, -1, u"Same"), sample(VRILO3_KIND_PERMANENT, 31, 30, u"in first"),
                      sample(VRILO3_KIND_FOLDER, 32, -1, u"Same"), sample(VRILO3_KIND_PERMANENT, 33, 32, u"in second"),
                      sample(VRILO3_KIND_FOLDER, 34, -1, u""), sample(VRILO3_KIND_PERMANENT, 35, 34, u"in nameless"),
                      sample(VRILO3_KIND_PERMANENT, 36, 30, u"first again? no: top of second", {}, {})}});
    // Record 36 was built with parent 30, whose rows ended when folder 32 began. At the top level
    // it keeps the list in tree order. This must directly follow the push of its case.
    cases.back().records.back().parentId = -1;
    cases.push_back({"300 folders deep", folderChain(300)});
    cases.push_back({"as deep as the program keeps", folderChain(VRILO3_MAX_FOLDER_DEPTH)});
    return cases;
}

// The second write is compared as bytes, so a format has to give the same output for equal
// records.
inline void expectRoundTrips(const Format& format) {
    for (const auto& sampleCase : sampleCases()) {
        SCOPED_TRACE(sampleCase.name);
        const std::string bytes = format.write(sampleCase.records);
        EXPECT_EQ(readBack(format, bytes), sampleCase.records);
        EXPECT_EQ(format.write(readBack(format, bytes)), bytes);
    }
}

}  // namespace v3data::test
