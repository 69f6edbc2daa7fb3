#include <gtest/gtest.h>

#include <vector>

#include "core/macro/MacroFixture.h"
#include "vrilo3_plugin.h"

namespace v3::test {
namespace {

// At file level because convertSome is a plain function and cannot reach the fixture. It keeps its
// value between tests, so read it right after a conversion.
std::int32_t lastConvertSize = 0;

// Accepts texts that start with "take", answering with all it was handed.
std::int32_t convertSome(const Vrilo3Char* data, Vrilo3Char* result, std::int32_t size, const Vrilo3Char* selection,
                         const Vrilo3Char* clipboard) {
    lastConvertSize = size;
    const Text text = Text(data);
    // The number is not zero but its low byte is. A caller that tests the whole integer would take
    // this for success and use a result that was never written.
    if (!startsWith(text, u"take")) return 0x100;  // true only above the low byte: declined
    const Text answer = u"converted " + text + u"|" + Text(selection) + u"|" + Text(clipboard);
    std::copy(answer.begin(), answer.end(), result);
    result[answer.size()] = 0;
    return 1;
}

class MacroModeTest : public MacroTest {
protected:
    // One plug-in works, one is listed without a library behind it, and one loads but exports
    // nothing, which gives each way of falling back its own mode.
    MacroModeTest() {
        dataPlugins = {{u"C:\\Vrilo3\\rw_plugin\\fmt.dll", u"Fmt", u"fmt"},
                       {u"C:\\Vrilo3\\rw_plugin\\gone.dll", u"Gone", u"gone"},
                       {u"C:\\Vrilo3\\rw_plugin\\plain.dll", u"Plain", u"pln"}};
        platform.librariesFake.available[u"C:\\Vrilo3\\rw_plugin\\fmt.dll"] = {
            {"convertMacro", reinterpret_cast<void*>(&convertSome)}};
        platform.librariesFake.available[u"C:\\Vrilo3\\rw_plugin\\plain.dll"] = {};
    }
};

struct ModeCase {
    const char16_t* mode;
    const char16_t* data;
    const char16_t* expected;
    std::vector<Text> messages;
};

TEST_F(MacroModeTest, ChoosesTheEngineByMode) {
    const std::vector<ModeCase> cases = {
        {u"Fmt", u"take <vriloMACRO>$Y", u"converted take <vriloMACRO>$Y|s|c", {}},
        {u"Fmt", u"<vriloMACRO>$Y", u"2024", {}},    // declined
        {u"Gone", u"<vriloMACRO>$Y", u"2024", {}},   // library does not load
        {u"Plain", u"<vriloMACRO>$Y", u"2024", {}},  // no convertMacro
        {u"", u"<vriloMACRO>$Y", u"2024", {}},
        {u"Nobody", u"<vriloMACRO>$Y", u"2024", {u"No plugin to replace text."}},
        {u"no", u"<vriloMACRO>$Y", u"<vriloMACRO>$Y", {}},
        {u"Vrilo3Data1.0", u"<vriloMACRO>$Y", u"2024", {}},
    };
    for (const ModeCase& c : cases) {
        platform.dialogsFake.messages.clear();
        EXPECT_EQ(expand(c.data, u"s", u"c", c.mode), c.expected) << toUtf8(c.mode);
        EXPECT_EQ(messageTexts(), c.messages) << toUtf8(c.mode);
        EXPECT_EQ(platform.librariesFake.openLibraries, 0);
    }
}

TEST_F(MacroModeTest, AMissingPluginWarnsOnEveryPaste) {
    // The same mode is used twice to show that the first warning does not silence the second.
    expand(u"a", u"", u"", u"Nobody");
    expand(u"a", u"", u"", u"Nobody");
    ASSERT_EQ(platform.dialogsFake.messages.size(), 2u);
    EXPECT_EQ(focusReturns, 2);
    EXPECT_EQ(platform.dialogsFake.messages[1].icon, MessageIcon::Warning);
    EXPECT_FALSE(platform.dialogsFake.messages[1].systemModal);
}

TEST_F(MacroModeTest, ConvertBufferIsTenTimesTheDataAndAKilounit) {
    expand(u"take 12345", u"", u"", u"Fmt");
    // "take 12345" has 10 characters, so the size handed over is 1034 times 10, or 10340.
    EXPECT_EQ(lastConvertSize, (10 + 1024) * 10);
}

}  // namespace
}  // namespace v3::test
