/*
 * Pins down how a key is found in a free-form option string and how its value becomes a number or
 * is handed back as text. The numeric lookup runs from a table and prints the option string when a
 * row fails; the text lookup and the presence check use direct expectations. All three match keys
 * without regard to case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Text.h"
#include "core/data/DataOptions.h"

namespace v3 {
namespace {

struct NumberCase {
    const char16_t* options;
    const char16_t* key;
    std::int32_t value;
};

TEST(GetDataOptionTest, ReadsNumbersYesAndNo) {
    // -1 means that no value was found, while a value that is neither a number nor yes reads as 0.
    // Numbers outside the 32-bit range stop at its ends.
    const std::vector<NumberCase> cases = {
        {u"", u"count", -1},
        {u"count", u"count", -1},   // no "="
        {u"count=", u"count", -1},  // empty value
        {u"count=  \r\n", u"count", -1},
        {u"count=3", u"count", 3},
        {u"Count = 12 items", u"count", 12},
        {u"COUNT=-4", u"count", -4},
        {u"count=+7", u"count", 7},
        {u"count=abc", u"count", 0},
        {u"lock=No", u"lock", 0},
        {u"lock=YES\r\n", u"lock", 1},
        {u"lock=nope", u"lock", 0},
        {u"move=", u"move", -1},       // an empty value is not 0: "move" counts as on
        {u"discount=1", u"count", 1},  // keys are found inside longer words
        {u"a=1\ncount=5\nb=2", u"count", 5},
        {u"count\nx=9", u"count", 9},  // the "=" may stand on a later line
        {u"count=99999999999", u"count", 2147483647},
        {u"count=-99999999999", u"count", -2147483647 - 1},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(getDataOption(c.options, c.key), c.value) << toUtf8(c.options);
}

TEST(GetDataOptionHexTest, KeepsTheCaseOfTheValue) {
    EXPECT_EQ(getDataOptionHex(u"Macro = Vrilo3Data1.0 \r\nmove=yes", u"macro"), u"Vrilo3Data1.0");
    EXPECT_EQ(getDataOptionHex(u"HotKey=Ctrl+Shift+A", u"hotkey"), u"Ctrl+Shift+A");
    EXPECT_EQ(getDataOptionHex(u"hotkey", u"hotkey"), u"");
    EXPECT_EQ(getDataOptionHex(u"other=1", u"hotkey"), u"");
}

TEST(HasDataOptionTest, NeedsTheKeyAndAnEqualsSignAfterIt) {
    EXPECT_TRUE(hasDataOption(u"Move=", u"move"));
    EXPECT_TRUE(hasDataOption(u"remove = no", u"move"));
    // The "=" of x=1 stands before the key, so it does not count.
    EXPECT_FALSE(hasDataOption(u"x=1\nmove", u"move"));
    EXPECT_FALSE(hasDataOption(u"", u"move"));
}

}  // namespace
}  // namespace v3
