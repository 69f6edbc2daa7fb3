/*
 * Checks the table of key names by position and the conversion of a text to a key code in its two
 * modes, hotkey text and key-press macro. Names and hex texts give the same code in both modes,
 * while a single character may be looked up in the keyboard layout. The fake input answers that
 * lookup from the map the fixture fills, keyed by layout and character.
 */
#include "core/keys/KeyNames.h"

#include <gtest/gtest.h>

#include "support/FakeInput.h"

namespace v3 {
namespace {

constexpr KeyboardLayout kLayout = 0x04090409;

class KeyNamesTest : public ::testing::Test {
protected:
    KeyNamesTest() {
        // The values follow the Windows layout lookup: the key in the low byte, the shift state in
        // the high byte, where 1 is Shift.
        input.characterKeys[{kLayout, u','}] = 0x00BC;  // VK_OEM_COMMA
        input.characterKeys[{kLayout, u'a'}] = 0x0041;
        input.characterKeys[{kLayout, u'A'}] = 0x0141;  // Shift + A
        input.characterKeys[{kLayout, u'!'}] = 0x0131;  // Shift + 1
    }
    int code(TextView text, bool characterMode) { return names.keyNameToCode(text, characterMode, input, kLayout); }

    KeyNames names;
    test::FakeInput input;
};

TEST_F(KeyNamesTest, TableHoldsSeventyNamesThenTheEndMarker) {
    EXPECT_EQ(names.entry(0).name, u"NUM0");
    EXPECT_EQ(names.entry(0).code, 0x60);
    EXPECT_EQ(names.entry(9).code, 0x69);
    EXPECT_EQ(names.entry(10).name, u"F1");
    EXPECT_EQ(names.entry(33).name, u"F24");
    EXPECT_EQ(names.entry(33).code, 0x87);
    EXPECT_EQ(names.entry(34).name, u"BS");
    EXPECT_EQ(names.entry(51).name, u"RIGHT");
    EXPECT_EQ(names.entry(52).name, u"DOWN");
    EXPECT_EQ(names.entry(68).name, u"SEMICOLON");
    EXPECT_EQ(names.entry(68).code, 0xBB);
    EXPECT_EQ(names.entry(69).name, u"COMMA");
    EXPECT_EQ(names.entry(70).code, -1);
    EXPECT_TRUE(names.entry(70).name.empty());
    // The rest of the table is zeroed, so only the code -1 of entry 70 marks the end.
    for (std::size_t i = 71; i < KEY_NAME_TABLE_SIZE; ++i) {
        EXPECT_TRUE(names.entry(i).name.empty()) << i;
        EXPECT_EQ(names.entry(i).code, 0) << i;
    }
    // Codes are above 0 throughout, which leaves 0 free to mean that no key was found.
    for (std::size_t i = 0; i < KEY_NAME_COUNT; ++i) {
        EXPECT_EQ(names.entry(i).name, asciiUpper(names.entry(i).name)) << i;
        EXPECT_GT(names.entry(i).code, 0) << i;
    }
}

TEST_F(KeyNamesTest, NamesAndHexTextsInBothModes) {
    struct Case {
        const char16_t* text;
        int expected;
    };
    // Hex texts take one or two digits, so "0x123" stops at 0x12. Names must match whole: "CTRLX"
    // and " CTRL" give 0.
    const Case cases[] = {
        {u"num5", 0x65}, {u"NUM5", 0x65}, {u"F24", 0x87}, {u"f1", 0x70},        {u"F25", 0},
        {u"0x41", 0x41}, {u"0X41", 0x41}, {u"0x0", 0},    {u"0x123", 0x12},     {u"0x7", 0x07},
        {u"0xg1", 0},    {u"0x", 0},      {u"", 0},       {u"semicolon", 0xBB}, {u"Enter", 0x0D},
        {u"NUM*", 0x6A}, {u"CTRL", 0x11}, {u"CTRLX", 0},  {u" CTRL", 0},        {u"0x00", 0},
    };
    for (const bool characterMode : {false, true}) {
        for (const Case& c : cases) {
            EXPECT_EQ(code(c.text, characterMode), c.expected)
                << toUtf8(c.text) << (characterMode ? " (macro)" : " (hotkey)");
        }
    }
}

TEST_F(KeyNamesTest, SingleCharactersDependOnTheMode) {
    // Hotkey texts: an ASCII character is its own upper-case code.
    EXPECT_EQ(code(u",", false), 0x2C);
    EXPECT_EQ(code(u"a", false), 0x41);
    EXPECT_EQ(code(u"1", false), 0x31);
    // Key-press macros: the layout's key, without the shift state.
    EXPECT_EQ(code(u",", true), 0xBC);
    EXPECT_EQ(code(u"a", true), 0x41);
    // The layout gives 0x0131; dropping the shift byte leaves 0x31, the key of '1'.
    EXPECT_EQ(code(u"!", true), 0x31);
    // Untypable characters give 0xFF; non-ASCII goes to the layout in both modes.
    EXPECT_EQ(code(u"1", true), 0xFF);
    // The fake map has no entry for this character. The next one is added to the map first and is
    // found, though the mode is still that of hotkey texts.
    EXPECT_EQ(code(u"\u3042", false), 0xFF);
    input.characterKeys[{kLayout, u'\u00E9'}] = 0x0032;
    EXPECT_EQ(code(u"\u00E9", false), 0x32);
}

}  // namespace
}  // namespace v3
