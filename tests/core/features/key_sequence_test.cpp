/*
 * Checks the parser that splits a key-press text into key names, a repeat count and a delay. Names
 * are separated by commas and the three fields by semicolons; missing numbers fall back to one
 * repeat and no delay. The second test covers the limits on the number of keys and the length of a
 * field.
 */
#include "core/keys/KeySequence.h"

#include <gtest/gtest.h>

namespace v3 {
namespace {

KeySequence sequence(std::vector<Text> names, int repeat, int delay) { return {std::move(names), repeat, delay}; }

TEST(KeySequenceTest, FieldsAndDefaults) {
    struct Case {
        const char16_t* text;
        KeySequence expected;
    };
    // The repeat count is limited only upwards, to 256, so 0 and -4 come through and the caller
    // has to cope with them. The delay is kept within 0 to 10000. A number too large for an int
    // also ends at the limit.
    const Case cases[] = {
        {u"CTRL,V;3;100", sequence({u"CTRL", u"V"}, 3, 100)},
        {u"ENTER", sequence({u"ENTER"}, 1, 0)},
        {u"TAB;2", sequence({u"TAB"}, 2, 0)},
        {u"TAB;;;2;;;50", sequence({u"TAB"}, 2, 50)},  // a run of separators is one
        {u"TAB;0", sequence({u"TAB"}, 0, 0)},
        {u"TAB;-4", sequence({u"TAB"}, -4, 0)},
        {u"TAB;999;20000", sequence({u"TAB"}, 256, 10000)},  // the limits
        {u"TAB;1;-5", sequence({u"TAB"}, 1, 0)},
        {u"TAB;x;y", sequence({u"TAB"}, 0, 0)},  // non-numbers read as 0
        {u"TAB; 7abc;12ms", sequence({u"TAB"}, 7, 12)},
        {u"TAB;2;30;extra", sequence({u"TAB"}, 2, 30)},
        {u"", sequence({}, 1, 0)},
        {u";;", sequence({}, 1, 0)},
        {u"CTRL,,V", sequence({u"CTRL"}, 1, 0)},  // the first empty name ends the list
        {u",V", sequence({}, 1, 0)},
        {u"CTRL,V,", sequence({u"CTRL", u"V"}, 1, 0)},
        {u"CTRL,V;2\r\n;99", sequence({u"CTRL", u"V"}, 2, 0)},  // a line end ends the chord
        {u"UP\n;5", sequence({u"UP"}, 1, 0)},
        {u"UP;3\x1A;5", sequence({u"UP"}, 3, 0)},
        {u"TAB;99999999999999999999", sequence({u"TAB"}, 256, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(parseKeySequence(c.text), c.expected) << toUtf8(c.text);
}

TEST(KeySequenceTest, AtMostSixteenKeysAndFieldsOf255Characters) {
    Text many;
    // Twenty names, four more than are kept. The surplus must still be skipped up to the
    // semicolon, or the repeat count after it would be lost.
    for (int i = 0; i < 20; ++i) many += u"F" + fromAscii(std::to_string(i + 1)) + u",";
    const KeySequence parsed = parseKeySequence(many + u";2");
    ASSERT_EQ(parsed.keyNames.size(), KEY_SEQUENCE_MAX_KEYS);
    EXPECT_EQ(parsed.keyNames.front(), u"F1");
    EXPECT_EQ(parsed.keyNames.back(), u"F16");
    EXPECT_EQ(parsed.repeatCount, 2);

    // The field is cut to its limit, but reading goes on after the whole of it, so the 3 is still
    // found.
    const Text longName(300, u'A');
    const KeySequence cut = parseKeySequence(longName + u";3");
    ASSERT_EQ(cut.keyNames.size(), 1u);
    EXPECT_EQ(cut.keyNames[0].size(), KEY_SEQUENCE_MAX_FIELD);
    EXPECT_EQ(cut.repeatCount, 3);
}

}  // namespace
}  // namespace v3
