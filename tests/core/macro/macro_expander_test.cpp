#include <gtest/gtest.h>

#include <vector>

#include "core/macro/MacroFixture.h"

namespace v3::test {
namespace {

struct ExpandCase {
    const char16_t* data;
    const char16_t* selection;
    const char16_t* clipboard;
    const char16_t* expected;
};

TEST_F(MacroTest, ExpandsBlocksOnly) {
    const std::vector<ExpandCase> cases = {
        {u"$Y-$M-$D", u"", u"", u"$Y-$M-$D"},  // outside any block
        {u"<vriloMACRO>$Y-$M-$D</vriloMACRO>", u"", u"", u"2024-03-03"},
        {u"<vriloMACRO>$y $MM$M $D</vriloMACRO>", u"", u"", u"24 Mar03 03"},
        {u"<vriloMACRO>$ddd$dd$d</vriloMACRO>", u"", u"", u"SundaySun\u65E5"},
        {u"<vriloMACRO>$H:$m:$s $h $AMPM $ampm</vriloMACRO>", u"", u"", u"12:30:45 00 PM \u5348\u5F8C"},
        {u"a <vriloMACRO>$Y and on", u"", u"", u"a 2024 and on"},  // runs to the end
        {u"<vriloMACRO>$X $Q $Yr $</vriloMACRO>", u"", u"", u"$X $Q 2024r $"},
        {u"<vrilo2MACRO>$Y</vrilo2MACRO> $Y", u"", u"", u"2024 $Y"},
        {u"<vriloMACRO>a<vriloMACRO>$Y</vriloMACRO>$Y", u"", u"", u"a2024$Y"},
        {u"<vriloMACRO>$D</vriloMACRO> $D <vriloMACRO>$M</vriloMACRO>", u"", u"", u"03 $D 03"},
        {u"</vriloMACRO>$Y", u"", u"", u"</vriloMACRO>$Y"},
        {u"<vriloMACRO>[$SEL] [$CLIP]</vriloMACRO>", u"s", u"c", u"[s] [c]"},
        {u"$SEL $CLIP", u"s", u"c", u"$SEL $CLIP"},
        // Inserted texts are not searched for tokens or markers and come out as they were.
        {u"<vriloMACRO>$SEL</vriloMACRO>", u"x$CLIPy $Y", u"c", u"x$CLIPy $Y"},
        {u"<vriloMACRO>$CLIP</vriloMACRO>$Y", u"", u"<vriloMACRO>$Y", u"<vriloMACRO>$Y$Y"},
        {u"<vriloMACRO>$SEL</vriloMACRO>", u"a@v3m$@b<vriloMACR@v3mO@>", u"", u"a@v3m$@b<vriloMACR@v3mO@>"},
        {u"<vriloMACRO>$SEL$CLIP</vriloMACRO>", u"$CL", u"IP", u"$CLIP"},
        // The item's own escapes are removed everywhere.
        {u"@v3m$@Y <vriloMACR@v3mO@>", u"", u"", u"$Y <vriloMACRO>"},
        {u"<vriloMACRO>@v3m$@SHELL<x>@v3m$@SHELL</vriloMACRO>", u"", u"", u"$SHELL<x>$SHELL"},
    };
    for (const ExpandCase& c : cases) EXPECT_EQ(expand(c.data, c.selection, c.clipboard), c.expected) << toUtf8(c.data);
    EXPECT_TRUE(launches().empty());
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
}

struct ClockCase {
    int hour;
    int minute;
    const char16_t* expected;
};

// $h is the hour modulo 12 in two digits, so noon shows as 00 and 23 as 11, while $AMPM changes
// over at 12.
TEST_F(MacroTest, TwelveHourClockCountsFromZero) {
    const std::vector<ClockCase> cases = {
        {0, 5, u"00:05 00 AM \u5348\u524D"},
        {11, 59, u"11:59 11 AM \u5348\u524D"},
        {12, 30, u"12:30 00 PM \u5348\u5F8C"},
        {23, 0, u"23:00 11 PM \u5348\u5F8C"},
    };
    for (const ClockCase& c : cases) {
        // The clock is read anew for each expansion, so setting the fake's fields is enough.
        platform.clockFake.local.hour = c.hour;
        platform.clockFake.local.minute = c.minute;
        EXPECT_EQ(expand(u"<vriloMACRO>$H:$m $h $AMPM $ampm"), c.expected) << c.hour;
    }
}

TEST_F(MacroTest, NamesEveryMonthAndWeekday) {
    const char16_t* months[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (int month = 1; month <= 12; ++month) {
        // Months count from 1 and the array from 0, so month 3 is found at index 2.
        platform.clockFake.local.month = month;
        EXPECT_EQ(expand(u"<vriloMACRO>$MM"), months[month - 1]);
    }
    const char16_t* days[] = {u"Saturday Sat \u571F", u"Wednesday Wed \u6C34"};
    // Weekdays count from 0 for Sunday, so 6 is Saturday and 3 is Wednesday. The names come from
    // this field and are not worked out from the date, which the loop above has left in December.
    platform.clockFake.local.weekday = 6;
    EXPECT_EQ(expand(u"<vriloMACRO>$ddd $dd $d"), days[0]);
    platform.clockFake.local.weekday = 3;
    EXPECT_EQ(expand(u"<vriloMACRO>$ddd $dd $d"), days[1]);
}

TEST_F(MacroTest, ModeNoLeavesTheTextAlone) {
    const Text data = u"<vriloMACRO>$Y$SHELL<calc>$SHELL@v3m$@</vriloMACRO>";
    // The text comes back character for character, with its block markers, launch markers and
    // escape still in it.
    EXPECT_EQ(expand(data, u"s", u"c", MACRO_MODE_OFF), data);
    EXPECT_TRUE(launches().empty());
}

TEST_F(MacroTest, ResolvesAgainstTheProgramFolderFirst) {
    // Even a text without any macro sets the current directory.
    expand(u"x");
    // Stops the test here if nothing was recorded, as front() on an empty list is undefined.
    ASSERT_FALSE(platform.processesFake.calls.empty());
    EXPECT_EQ(platform.processesFake.calls.front(),
              (FakeProcesses::Call{FakeProcesses::Kind::SetCurrentDirectory, kAppPath}));
}

}  // namespace
}  // namespace v3::test
