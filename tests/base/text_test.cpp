#include <gtest/gtest.h>

#include "base/Format.h"
#include "base/Text.h"

namespace v3 {

TEST(Utf8, RoundTripsEveryPlaneAndRepairsMalformedBytes) {
    const Text mixed = u"A\u00e9\u65e5\U0001F600";
    EXPECT_EQ(fromUtf8(toUtf8(mixed)), mixed);
    EXPECT_EQ(toUtf8(u"\u65e5"), "\xE6\x97\xA5");
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    EXPECT_EQ(fromUtf8("\xE6\x97"), u"\uFFFD");                    // cut inside a sequence
    EXPECT_EQ(fromUtf8("\xC0\x80"), u"\uFFFD");                    // overlong form
    EXPECT_EQ(toUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(Format, FollowsPrintfForTheConversionsTheMessagesUse) {
    struct Case {
        Text format;
        Text expected;
    };
    const Text title = u"\u30e1\u30e2";
    EXPECT_EQ(formatText(u"%02d : %s", 7, title), u"07 : \u30e1\u30e2");
    EXPECT_EQ(formatText(u"%.4d/%.2d/%.2d", 2026, 3, 1), u"2026/03/01");
    EXPECT_EQ(formatText(u"%x %X %u", 255, 255u, -1), u"ff FF 4294967295");
    EXPECT_EQ(formatText(u"100%% %s", u"done"), u"100% done");
    // A missing argument formats as empty text, while an unknown conversion stays as written.
    EXPECT_EQ(formatText(u"%s and %s", u"one"), u"one and ");
    EXPECT_EQ(formatText(u"%q stays"), u"%q stays");
    EXPECT_EQ(formatText(u"%-4s|%4s", u"a", u"b"), u"a   |   b");
}

}  // namespace v3
