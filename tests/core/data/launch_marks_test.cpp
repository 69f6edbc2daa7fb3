// The question kept with an item from another file: set on what starts something, never
// hidden by what the file wrote, and gone again for good.
#include "core/data/LaunchConsent.h"

#include <gtest/gtest.h>

namespace v3::test {
namespace {

DataEntry dataItem(Text data, Text options = {}, std::uint8_t kind = KIND_PERMANENT) {
    DataEntry entry;
    entry.kind = kind;
    entry.data = std::move(data);
    entry.options = std::move(options);
    return entry;
}

TEST(LaunchMarks, ItemsThatStartSomethingAskAndShowWhatTheyDo) {
    struct Case {
        DataEntry entry;
        bool marked;
        std::int8_t icon;
        const char16_t* options;
    };
    const std::vector<Case> cases = {
        // The file's icon hid the command; its own look-alike options hide nothing.
        {dataItem(u"<vriloMACRO>$SHELL<calc>$SHELL", u"launch=no\r\nxlaunch=ask"), true, ICON_SHELL,
         u"launch=ask\r\nlaunch=no\r\nxlaunch=ask"},
        {dataItem(u"<vriloMACRO>$RELATE<x>$RELATE", u"move=1\n"), true, ICON_RELATE, u"launch=ask\r\nmove=1\n"},
        {dataItem(u"<vriloMACRO>$PLUG-IN<x.dll,y>$PLUG-IN", u"launch=ask"), true, ICON_PLUGIN, u"launch=ask"},
        {dataItem(u"$SHELL<calc>$SHELL"), true, -1, u"launch=ask"},  // a plug-in's engine may run it unblocked
        {dataItem(u"<vriloMACRO>$Y</vriloMACRO>", u"x"), false, 0, u"x"},
        {dataItem({}, {}, KIND_FOLDER), false, 0, u""},
    };
    DataList list;
    for (const Case& c : cases) list.append(c.entry);
    EXPECT_EQ(markOutsideLaunches(list), 4u);
    auto entry = list.begin();
    for (const Case& c : cases) {
        EXPECT_EQ(asksBeforeLaunch(*entry), c.marked) << toUtf8(c.entry.data);
        EXPECT_EQ(entry->icon, c.icon) << toUtf8(c.entry.data);
        EXPECT_EQ(entry->options, c.options) << toUtf8(c.entry.data);
        ++entry;
    }
}

TEST(LaunchMarks, AgreeingForGoodGivesTheOptionsBackAsTheyWere) {
    for (const char16_t* options : {u"", u"count=2", u"count=2\n", u"a\r\nb\r\n"}) {
        DataEntry entry = dataItem(u"$SHELL<calc>$SHELL", options);
        markOutsideLaunch(entry);
        allowLaunches(entry);
        EXPECT_EQ(entry.options, options);
    }
    // However many question lines a file brought, where they stand.
    DataEntry entry = dataItem(u"$SHELL<calc>$SHELL", u"launch=ask\r\ncount=2\nlaunch=ask");
    EXPECT_EQ(optionsWithoutConsent(entry.options.get()), u"count=2\n");
    allowLaunches(entry);
    EXPECT_FALSE(asksBeforeLaunch(entry));
    EXPECT_EQ(entry.options, u"count=2\n");
}

}  // namespace
}  // namespace v3::test
