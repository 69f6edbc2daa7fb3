// The buffers that carry plug-in calls to the host and back: what goes in comes out, and a
// reply cut short anywhere (a host stopped while it wrote) is no reply.
#include <gtest/gtest.h>

#include "core/data/PluginRecords.h"
#include "core/data/PluginWire.h"

namespace v3 {
namespace {

Vrilo3DataText textOf(const Text& text) {
    return {reinterpret_cast<const Vrilo3Char*>(text.data()), static_cast<std::uint32_t>(text.size())};
}

TEST(PluginWire, RecordsCrossWholeAndACutReplyIsRefused) {
    const Text title = u"T\u00e9l\U0001F44B";
    const Text data(u"a\0b\r\n", 5);
    const Text options = u"hotkey=Ctrl+J";
    const Text extra = u"{\"colour\": \"red\"}";
    const Vrilo3DataRecord records[] = {
        {VRILO3_KIND_FOLDER, -1, 7, -1, 100, 200, textOf(title), {}, textOf(options), textOf(extra)},
        {VRILO3_KIND_PERMANENT, 3, 8, 7, 0, -5, {}, textOf(data), {}, {}},
        {VRILO3_KIND_PERMANENT, 0, 9, -1, 1, 1, {nullptr, 4}, {}, {}, {}}};
    const Text fileExtra = u"top-level members";
    const Vrilo3DataList list{sizeof(Vrilo3DataList), VRILO3_DATA_LIST_VERSION, sizeof(Vrilo3DataRecord), 3, records,
                              textOf(fileExtra)};
    const std::string reply = encodePluginReply(true, u"", &list);

    std::optional<PluginReply> decoded = decodePluginReply(reply);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->succeeded);
    PluginTreeProblem problem;
    const Vrilo3DataList* back = decoded->records.list();
    ASSERT_EQ(back->count, 3u);
    EXPECT_EQ(back->records[2].title.chars, nullptr);  // a length without characters stays one
    EXPECT_EQ(back->records[2].title.length, 4u);
    Vrilo3DataList firstTwo = *back;
    firstTwo.count = 2;
    const std::optional<std::vector<DataEntry>> entries = copyPluginRecords(&firstTwo, 50, problem);
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[0].title, title);
    EXPECT_EQ((*entries)[0].options, options);
    EXPECT_EQ((*entries)[1].data, data);
    EXPECT_EQ((*entries)[1].parentId, 7);
    EXPECT_EQ((*entries)[1].modified, 50);
    EXPECT_EQ((*entries)[0].extra.get(), extra);
    EXPECT_EQ(Text(reinterpret_cast<const char16_t*>(back->extra.chars), back->extra.length), fileExtra);

    // A list of the first layout (records without `extra`, a list without it) is read as far as it goes.
    struct FirstLayoutRecord {
        std::uint32_t kind;
        std::int32_t icon, id, parentId, created, modified;
        Vrilo3DataText title, data, options;
    };
    static_assert(sizeof(FirstLayoutRecord) == VRILO3_DATA_RECORD_MIN_SIZE);
    const FirstLayoutRecord old[] = {{VRILO3_KIND_PERMANENT, 0, 4, -1, 1, 1, textOf(title), {}, {}}};
    const Vrilo3DataList oldList{static_cast<std::uint32_t>(VRILO3_DATA_LIST_MIN_SIZE),
                                 VRILO3_DATA_LIST_VERSION,
                                 sizeof(FirstLayoutRecord),
                                 1,
                                 reinterpret_cast<const Vrilo3DataRecord*>(old),
                                 {}};
    std::optional<PluginReply> fromOld = decodePluginReply(encodePluginReply(true, u"", &oldList));
    ASSERT_TRUE(fromOld);
    ASSERT_EQ(fromOld->records.records.size(), 1u);
    EXPECT_EQ(fromOld->records.records[0].title, title);
    EXPECT_TRUE(fromOld->records.records[0].extra.empty());

    for (std::size_t cut = 0; cut < reply.size(); ++cut) EXPECT_FALSE(decodePluginReply(reply.substr(0, cut))) << cut;
    EXPECT_FALSE(decodePluginReply(reply + "x"));

    const std::string request = encodePluginRequest(PluginCall::Write, u"C:\\p.dll", u"C:\\d.~1.tmp", &list);
    const std::optional<PluginRequest> asked = decodePluginRequest(request);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->call, PluginCall::Write);
    EXPECT_EQ(asked->libraryPath, u"C:\\p.dll");
    EXPECT_EQ(asked->filePath, u"C:\\d.~1.tmp");
    EXPECT_EQ(asked->records.records.size(), 3u);
    EXPECT_FALSE(decodePluginRequest(reply));  // a reply is no request
}

}  // namespace
}  // namespace v3
