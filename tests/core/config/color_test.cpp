#include <gtest/gtest.h>

#include "core/config/Color.h"

namespace v3 {

TEST(ParseColor, AcceptsThreeOrSixDigitsWithSurroundingSpace) {
    struct Case {
        const char* text;
        ColorValue value;
    };
    const Case cases[] = {
        {"#FF9900", 0xFF9900},
        {"#ff9900", 0xFF9900},
        {" #ff9900\t", 0xFF9900},
        {"\r\n\v\f#ff9900 ", 0xFF9900},
        {"#f90", 0xFF9900},
        {"#abc", 0xAABBCC},
        {"#000", 0x000000},
        {"#FfFfFf", 0xFFFFFF},
        // Not a colour: black.
        {"ff9900", 0},
        {"#ff99", 0},
        {"#ff99000", 0},
        {"#gg9900", 0},
        {"red", 0},
        {"", 0},
        {"#", 0},
        {"# ff9900", 0},
        {"#ff 9900", 0},
        {"##ff9900", 0},
        {"#ff9900;", 0},
        // The characters next to the digits' ranges, anywhere in the group.
        {"#:99", 0},
        {"#9/9", 0},
        {"#@ab", 0},
        {"#`ab", 0},
        {"#abG", 0},
        {"#fffffg", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColor(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseColor, LongRunsOfSpaceAroundADigitsGroupStillParse) {
    // Runs this long would exhaust the stack of a parser that recursed once per character.
    const std::string padded = std::string(100000, ' ') + "#abc" + std::string(100000, '\t');
    EXPECT_EQ(parseColor(padded), 0xAABBCCu);
    EXPECT_EQ(parseColor(std::string(100000, '#')), 0u);
}

TEST(FormatColor, SixLowerCaseDigits) {
    EXPECT_EQ(formatColor(0xFF9900), "#ff9900");
    EXPECT_EQ(formatColor(0), "#000000");
    EXPECT_EQ(formatColor(0x0000AB), "#0000ab");
    EXPECT_EQ(formatColor(parseColor("red")), "#000000");
    EXPECT_EQ(formatColor(parseColor("#abc")), "#aabbcc");
    // Only 24 bits are a colour; the text never grows past seven characters.
    EXPECT_EQ(formatColor(0x12FF9900), "#ff9900");
}

TEST(ToColorRef, ExchangesRedAndBlue) {
    // Red FF and blue 00 change places and green 99 stays. Applying the exchange twice restores
    // the colour.
    EXPECT_EQ(toColorRef(0xFF9900), 0x0099FFu);
    EXPECT_EQ(toColorRef(toColorRef(0xFF9900)), 0xFF9900u);
    EXPECT_EQ(toColorRef(0x123456), 0x563412u);
}

TEST(ScaleColor, TruncatesAndCapsEachChannel) {
    // Channel by channel, 255 * 1.2 = 306 is capped at 255, and 153 * 1.2 = 183.6 is cut to 183,
    // which is B7. With 0.8, 153 becomes 122.4 and then 7A.
    EXPECT_EQ(scaleColor(0xFF9900, 1.2), 0xFFB700u);
    EXPECT_EQ(scaleColor(0xFF9900, 0.8), 0xCC7A00u);
    EXPECT_EQ(scaleColor(0x808080, 0.0), 0u);
    EXPECT_EQ(scaleColor(0x808080, -1.0), 0u);  // no channel borrows from its neighbour
    EXPECT_EQ(scaleColor(0x010101, 1000.0), 0xFFFFFFu);
    // The top byte is dropped, not carried into the result.
    EXPECT_EQ(scaleColor(0xFF123456, 1.0), 0x123456u);
}

}  // namespace v3
