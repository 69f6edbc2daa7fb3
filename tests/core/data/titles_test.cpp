#include <gtest/gtest.h>

#include <vector>

#include "base/Text.h"
#include "core/data/Titles.h"

namespace v3 {
namespace {

struct IconCase {
    const char16_t* data;
    std::int8_t icon;
};

TEST(DecideIconTest, FirstMatchingMarkerDecides) {
    const std::vector<IconCase> cases = {
        {u"", -1},
        {u"plain text", -1},
        {u"$CLIP but no macro tag", -1},
        {u"<vriloMACRO>$SHELL<notepad>$SEL</vriloMACRO>", 2},  // shell comes before selection
        {u"<vrilo2MACRO_KEY>{Enter}</vrilo2MACRO_KEY><vriloMACRO>$CLIP</vriloMACRO>", 7},
        {u"<vriloMACRO_KEY>x", 7},
        {u"<vrilo2MACRO>$PLUG-IN<a.dll>$SHELL<x>", 6},
        {u"<vriloMACRO>$RELATE<c:\\a.txt>", 3},
        {u"<vriloMACRO>$SEL", 4},
        {u"<vriloMACRO>$CLIP", 5},
        {u"<vriloMACRO>$WH", 1},  // counts as date and time here
        {u"<vriloMACRO>$ampm", 1},
        {u"<vriloMACRO>$s", 1},
        {u"$SEL</vriloMACRO> outside the block still counts <vriloMACRO>", 4},
        {u"<vriloMACRO>$X $Q", -1},
        {u"<VRILOMACRO>$SEL", -1},  // markers are case-sensitive
    };
    for (const IconCase& c : cases) EXPECT_EQ(decideIcon(c.data), c.icon) << toUtf8(c.data);
}

struct TitleCase {
    Text text;
    int maxLength;
    Text title;
};

TEST(MakeTitleTest, CleansUpThenCuts) {
    const Text longText = Text(300, u'a');
    const Text spacedLong = u"   " + Text(40, u'b');  // leading blanks go before the cut
    const std::vector<TitleCase> cases = {
        {u"", 32, u""},
        {u"first line\r\nsecond", 32, u"first linesecond"},  // joined with no space
        {u"one\rtwo\nthree", 32, u"onetwothree"},
        {u"tab\tbetween", 32, u"tab between"},
        {u"three   spaces", 32, u"three spaces"},
        {u"  \t padded  ", 32, u"padded"},
        {u"wide\u3000space", 32, u"widespace"},
        {longText, 32, Text(32, u'a')},
        {spacedLong, 5, u"bbbbb"},
        {u"abcd efgh", 5, u"abcd "},  // the cut comes after the clean-up, so it may end in a space
        {u"abc", 0, u""},
        {u"abc", -3, u""},
        {Text(255, u'x') + u"  yz", 300, Text(255, u'x')},  // only the first 256 are looked at
    };
    for (const TitleCase& c : cases) EXPECT_EQ(makeTitle(c.text, c.maxLength), c.title) << toUtf8(c.text);
}

}  // namespace
}  // namespace v3
