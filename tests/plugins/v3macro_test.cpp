/*
 * Checks the three steps behind a macro's answer: reading the question from its parameter,
 * formatting a UUID from 16 given bytes, and copying the result into a caller's buffer of limited
 * size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "v3macro/MacroAnswer.h"

namespace v3macro {
namespace {

TEST(V3MacroPluginTest, ReadsTheQuestion) {
    const std::vector<std::pair<const char16_t*, Question>> cases = {
        {u"", Question::Uuid},         {u"uuid", Question::Uuid},     {u" UUID ", Question::Uuid},
        {u"user", Question::UserName}, {u"User", Question::UserName}, {u"computer", Question::ComputerName},
        {u"users", Question::Unknown}, {u"u uid", Question::Unknown},
    };
    for (const auto& [parameter, question] : cases) EXPECT_EQ(parseQuestion(parameter), question);
}

TEST(V3MacroPluginTest, FormatsAVersionFourUuid) {
    std::array<std::uint8_t, 16> bytes{};
    // All ones and all zeros show which bits are forced: byte 6 becomes 4f or 40 (the version),
    // byte 8 bf or 80 (the variant).
    bytes.fill(0xFF);
    EXPECT_EQ(formatUuid(bytes), u"ffffffff-ffff-4fff-bfff-ffffffffffff");
    bytes.fill(0x00);
    EXPECT_EQ(formatUuid(bytes), u"00000000-0000-4000-8000-000000000000");
}

TEST(V3MacroPluginTest, WritesWhatFitsAlwaysTerminated) {
    // Filled without a terminator, so the one found must come from writeResult; 5 units hold 4
    // characters.
    char16_t buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
    writeResult(buffer, 5, u"abcdefgh");
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    writeResult(buffer, 5, u"ab");
    EXPECT_EQ(std::u16string(buffer), u"ab");
    writeResult(buffer, 0, u"zz");  // no room: left alone
    EXPECT_EQ(std::u16string(buffer), u"ab");
}

}  // namespace
}  // namespace v3macro
