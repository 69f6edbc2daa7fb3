#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/config/JsonRead.h"

namespace v3 {

using nlohmann::json;

TEST(JsonRead, WrongTypesAndMissingMembersGiveTheFallback) {
    const json doc = json::parse(R"({"n": 88.9, "i": -3, "u": 18446744073709551615, "b": true, "one": 1,
        "s": "\u00e9t\u00e9 \ud83d\ude00", "ns": 5, "bs": "yes", "nul": null, "obj": {}})");
    EXPECT_DOUBLE_EQ(getNumber(doc, "n", 7), 88.9);
    EXPECT_DOUBLE_EQ(getNumber(doc, "i", 7), -3);
    EXPECT_DOUBLE_EQ(getNumber(doc, "u", 7), 18446744073709551615.0);
    EXPECT_DOUBLE_EQ(getNumber(doc, "b", 7), 7);  // a boolean is not a number
    EXPECT_DOUBLE_EQ(getNumber(doc, "s", 7), 7);
    EXPECT_DOUBLE_EQ(getNumber(doc, "nul", 7), 7);
    EXPECT_DOUBLE_EQ(getNumber(doc, "missing", 7), 7);
    EXPECT_TRUE(getBool(doc, "b", false));
    EXPECT_FALSE(getBool(doc, "one", false));  // a number is not a boolean
    EXPECT_FALSE(getBool(doc, "bs", false));
    EXPECT_TRUE(getBool(doc, "missing", true));
    EXPECT_EQ(getString(doc, "s", u"x"), u"\u00e9t\u00e9 \U0001F600");
    EXPECT_EQ(getString(doc, "ns", u"x"), u"x");
    EXPECT_EQ(getString(doc, "obj", u"x"), u"x");
    // Not an object at all: everything is a fallback.
    for (const json& notObject : {json(nullptr), json::array({1, 2}), json(5), json("n")}) {
        EXPECT_DOUBLE_EQ(getNumber(notObject, "n", 7), 7);
        EXPECT_TRUE(getBool(notObject, "b", true));
        EXPECT_EQ(getString(notObject, "s", u"x"), u"x");
    }
}

TEST(JsonRead, StringListTakesOnlyStringsAndKeepsWhatItHad) {
    const json doc = json::parse(R"({"list": ["a.exe", 5, "C:/b.exe", null, ["x"]], "text": "a.exe", "num": 3})");
    std::vector<Text> list{u"kept"};
    // Strings are appended behind the existing entries in document order; other elements are
    // skipped without ending the list.
    getStringList(doc, "list", list);
    EXPECT_EQ(list, (std::vector<Text>{u"kept", u"a.exe", u"C:/b.exe"}));
    for (const char* key : {"text", "num", "missing"}) {
        std::vector<Text> unchanged{u"kept"};
        // A member that is no array leaves the list untouched rather than clearing it.
        getStringList(doc, key, unchanged);
        EXPECT_EQ(unchanged, std::vector<Text>{u"kept"}) << key;
    }
}

TEST(JsonRead, NumbersTruncateTowardZero) {
    struct Case {
        double number;
        std::int32_t asSigned;
        std::uint32_t asUnsigned;
    };
    // Signed results stop at the limits of the type; unsigned ones wrap modulo 2^32. So -88.9 is
    // cut to -88, and 4294967296 - 88 = 4294967208 is 0xFFFFFFA8. The value 4294967303 gives the
    // signed maximum but 7 unsigned. The last two rows are multiples of 2^32 once held as doubles,
    // so their low 32 bits are 0.
    const Case cases[] = {
        {88.9, 88, 88},
        {-88.9, -88, 0xFFFFFFA8},
        {-1, -1, 0xFFFFFFFF},
        {-0.5, 0, 0},
        {4294967296.0 + 7, std::numeric_limits<std::int32_t>::max(), 7},  // unsigned keeps the low 32 bits
        {-2147483648.0, std::numeric_limits<std::int32_t>::min(), 0x80000000},
        {2147483647.9, 2147483647, 0x7FFFFFFF},
        {1e300, std::numeric_limits<std::int32_t>::max(), 0},
        {18446744073709551615.0, std::numeric_limits<std::int32_t>::max(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt32(c.number, 11), c.asSigned) << c.number;
        EXPECT_EQ(toUint32(c.number, 11), c.asUnsigned) << c.number;
    }
    // Infinity and NaN have no integer part to keep, so they give the fallback 11, unlike the huge
    // but finite 1e300 above.
    EXPECT_EQ(toInt32(std::numeric_limits<double>::infinity(), 11), 11);
    EXPECT_EQ(toUint32(std::nan(""), 11), 11u);
}

}  // namespace v3
