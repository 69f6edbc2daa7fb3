#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/macro/MacroFixture.h"
#include "vrilo3_plugin.h"

namespace v3::test {
namespace {

// What the last plug-in call was handed.
struct PluginCall {
    Text parameter;
    std::int32_t resultSize = 0;
    // True if the first character was zero on entry, before the plug-in wrote anything.
    bool resultStartedEmpty = false;
    Vrilo3PluginEntry entry{};
    // Taken as text during the call, so later checks need not go through the copied struct for it.
    Text entryTitle;
    Vrilo3PluginTarget target{};
};
// Shared with the plug-in functions, which get no pointer to the fixture. The fixture's
// constructor empties it, so counts start at 0 in each test.
std::vector<PluginCall> pluginCalls;
// Not reset by the fixture; a test sets it before it calls the canned plug-in.
Text cannedResult;

// Never writes more than size characters, and adds the closing zero only if there is room. A text
// as long as the buffer or longer leaves it without one, which is the case the cutting test needs.
void writeResult(Vrilo3Char* result, std::int32_t size, const Text& text) {
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size));
    std::copy_n(text.begin(), count, result);
    if (count < static_cast<std::size_t>(size)) result[count] = 0;
}

void recordCall(const Vrilo3Char* parameter, Vrilo3Char* result, std::int32_t size, const Vrilo3PluginEntry* entry,
                const Vrilo3PluginTarget* target) {
    pluginCalls.push_back({parameter, size, result[0] == 0, *entry, entry->title, *target});
}

void bracketPlugin(const Vrilo3Char* parameter, Vrilo3Char* result, std::int32_t size, const Vrilo3PluginEntry* entry,
                   const Vrilo3PluginTarget* target) {
    // Must come before the answer is written, or the check for an empty buffer would see the
    // plug-in's own output.
    recordCall(parameter, result, size, entry, target);
    writeResult(result, size, u"[" + Text(parameter) + u"]");
}

void cannedPlugin(const Vrilo3Char* parameter, Vrilo3Char* result, std::int32_t size, const Vrilo3PluginEntry* entry,
                  const Vrilo3PluginTarget* target) {
    recordCall(parameter, result, size, entry, target);
    writeResult(result, size, cannedResult);
}

constexpr char16_t kBracket[] = u"C:\\Vrilo3\\plugin\\bracket.dll";

class MacroPluginTest : public MacroTest {
protected:
    MacroPluginTest() {
        pluginCalls.clear();
        auto& libraries = platform.librariesFake.available;
        libraries[kBracket] = {{"VriloPlugIn", reinterpret_cast<void*>(&bracketPlugin)}};
        libraries[u"C:\\Vrilo3\\plugin\\sub\\bracket.dll"] = {{"VriloPlugIn", reinterpret_cast<void*>(&bracketPlugin)}};
        libraries[u"C:\\Vrilo3\\plugin\\canned.dll"] = {{"VriloPlugIn", reinterpret_cast<void*>(&cannedPlugin)}};
        libraries[u"C:\\Vrilo3\\plugin\\nofunction.dll"] = {{"convertMacro", nullptr}};
        platform.systemFake.strings[IDS_PLUGIN_OUTSIDE_FOLDER] = u"%s is not in %s.";
        platform.systemFake.strings[IDS_PLUGINS_BLOCKED] = u"%s: plug-ins are off.";
    }
};

struct PluginCase {
    const char16_t* data;
    const char16_t* selection;
    const char16_t* expected;
    std::vector<Text> loads;
    std::vector<Text> messages;
};

TEST_F(MacroPluginTest, CallsTheNamedLibrary) {
    const std::vector<PluginCase> cases = {
        {u"<vriloMACRO>a$PLUG-IN<bracket.dll,x>$PLUG-INb", u"", u"a[x]b", {kBracket}, {}},
        {u"<vriloMACRO>$PLUG-IN<bracket.dll,a,b,,c>$PLUG-IN", u"", u"[a,b,,c]", {kBracket}, {}},
        {u"<vriloMACRO>$PLUG-IN<bracket.dll,$Y $SEL @v3m$@M>$PLUG-IN", u"$D", u"[2024 $D $M]", {kBracket}, {}},
        {u"<vriloMACRO>$PLUG-IN<bracket.dll,1>$PLUG-IN $PLUG-IN<bracket.dll,2>$PLUG-IN",
         u"",
         u"[1] [2]",
         {kBracket, kBracket},
         {}},
        // Failures leave the inner text without its markers.
        {u"<vriloMACRO>$PLUG-IN<missing.dll,x>$PLUG-IN",
         u"",
         u"missing.dll,x",
         {u"C:\\Vrilo3\\plugin\\missing.dll"},
         {u"missing.dll not found."}},
        {u"<vriloMACRO>$PLUG-IN<x>$PLUG-IN", u"", u"x", {}, {u" not found."}},
        {u"<vriloMACRO>$PLUG-IN<nofunction.dll,x>$PLUG-IN",
         u"",
         u"nofunction.dll,x",
         {u"C:\\Vrilo3\\plugin\\nofunction.dll"},
         {u"Can't get function address."}},
        // Without a closing marker nothing is called and only the opening marker goes.
        {u"<vriloMACRO>$PLUG-IN<bracket.dll,x", u"", u"bracket.dll,x", {}, {}},
        {u"<vriloMACRO>>$PLUG-IN $PLUG-IN<bracket.dll,x", u"", u">$PLUG-IN bracket.dll,x", {}, {}},
    };
    for (const PluginCase& c : cases) {
        platform.librariesFake.loads.clear();
        platform.dialogsFake.messages.clear();
        EXPECT_EQ(expand(c.data, c.selection), c.expected) << toUtf8(c.data);
        EXPECT_EQ(platform.librariesFake.loads, c.loads) << toUtf8(c.data);
        EXPECT_EQ(messageTexts(), c.messages) << toUtf8(c.data);
        EXPECT_EQ(platform.librariesFake.openLibraries, 0) << "every library is freed after its call";
    }
}

// Names resolve inside the program's "plugin" folder only.
TEST_F(MacroPluginTest, NamesStayInThePluginFolder) {
    struct NameCase {
        const char16_t* name;
        const char16_t* loaded;  // null: refused, nothing loaded
    };
    const std::vector<NameCase> cases = {
        {u"bracket.dll", kBracket},
        {u"plugin\\bracket.dll", kBracket},  // as items have always named them
        {u"PLUGIN/bracket.dll", kBracket},
        {u"sub\\bracket.dll", u"C:\\Vrilo3\\plugin\\sub\\bracket.dll"},
        {u"..\\outside\\x.dll", nullptr},
        {u"plugin\\..\\vrilo3.exe", nullptr},
        {u"sub/../../x.dll", nullptr},
        {u"...\\x.dll", nullptr},
        {u".. \\x.dll", nullptr},
        {u"C:\\Vrilo3\\plugin\\bracket.dll", nullptr},
        {u"C:bracket.dll", nullptr},
        {u"\\\\host\\share\\x.dll", nullptr},
        {u"//host/share/x.dll", nullptr},
        {u"\\\\?\\C:\\x.dll", nullptr},
        {u"\\x.dll", nullptr},
        {u"bracket.dll:stream", nullptr},
        {u"sub\\\\bracket.dll", nullptr},
    };
    for (const NameCase& c : cases) {
        platform.librariesFake.loads.clear();
        platform.dialogsFake.messages.clear();
        const Text result = expand(u"<vriloMACRO>$PLUG-IN<" + Text(c.name) + u",x>$PLUG-IN");
        if (c.loaded) {
            EXPECT_EQ(platform.librariesFake.loads, std::vector<Text>{c.loaded}) << toUtf8(c.name);
            EXPECT_EQ(result, u"[x]") << toUtf8(c.name);
            EXPECT_TRUE(messageTexts().empty()) << toUtf8(c.name);
        } else {
            EXPECT_TRUE(platform.librariesFake.loads.empty()) << toUtf8(c.name);
            EXPECT_EQ(result, Text(c.name) + u",x") << toUtf8(c.name);
            EXPECT_EQ(messageTexts(), std::vector<Text>{Text(c.name) + u" is not in C:\\Vrilo3\\plugin."})
                << toUtf8(c.name);
        }
    }
}

TEST_F(MacroPluginTest, NoLibraryLoadsWhilePlugInsAreOff) {
    auto blocked = environment();
    blocked.pluginsBlocked = true;
    entry.data = u"<vriloMACRO>$PLUG-IN<bracket.dll,x>$PLUG-IN";
    EXPECT_EQ(expandMacro(blocked, entry, {}, {}, MACRO_MODE_BUILT_IN), u"bracket.dll,x");
    EXPECT_TRUE(platform.librariesFake.loads.empty());
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"bracket.dll: plug-ins are off."});
}

TEST_F(MacroPluginTest, WarningsAreSystemModal) {
    expand(u"<vriloMACRO>$PLUG-IN<missing.dll,x>$PLUG-IN");
    // Ends the test if there is no message, since the next line takes the first one.
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    const auto& message = platform.dialogsFake.messages[0];
    EXPECT_TRUE(message.systemModal);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.caption, u"Vrilo3 SE");
    // The owner is the window value that the fixture's environment() passes in.
    EXPECT_EQ(message.owner, 0x99u);
    EXPECT_EQ(focusReturns, 1) << "the target gets the focus back from the box";
}

TEST_F(MacroPluginTest, HandsOverTheEntryTheTargetAndAnEmptyBuffer) {
    expand(u"<vriloMACRO>$PLUG-IN<bracket.dll,x>$PLUG-IN");
    // The long parameter is there for the buffer size alone; the short one before it gets the
    // minimum.
    expand(u"<vriloMACRO>$PLUG-IN<bracket.dll," + Text(3000, u'p') + u">$PLUG-IN");
    ASSERT_EQ(pluginCalls.size(), 2u);
    // The reference stays valid because no further call adds to the vector.
    const PluginCall& call = pluginCalls[0];
    EXPECT_EQ(call.parameter, u"x");
    EXPECT_EQ(call.resultSize, VRILO3_PLUGIN_MIN_RESULT_SIZE);
    EXPECT_TRUE(call.resultStartedEmpty);
    // The size and version fields must be filled in by the caller, as a plug-in can use them to
    // tell which layout it was given.
    EXPECT_EQ(call.entry.structSize, sizeof(Vrilo3PluginEntry));
    EXPECT_EQ(call.entry.version, VRILO3_PLUGIN_ENTRY_VERSION);
    EXPECT_EQ(call.entry.id, 41);
    EXPECT_EQ(call.entry.parentId, 7);
    EXPECT_EQ(call.entryTitle, u"the title");
    EXPECT_EQ(call.target.structSize, sizeof(Vrilo3PluginTarget));
    EXPECT_EQ(call.target.activeWindow, 0x1100u);
    EXPECT_EQ(call.target.focusWindow, 0x1200u);
    // The buffer grows with the parameter: 3000 characters give 15000, five for each.
    EXPECT_EQ(pluginCalls[1].resultSize, 15000);
}

TEST_F(MacroPluginTest, ResultsAreNeverReadAsMacros) {
    // Holds a launch, a plug-in call, an escape and a date token. Any second pass over the result
    // would change the text, start something or add a second recorded call.
    cannedResult = u"$SHELL<calc>$SHELL $PLUG-IN<bracket.dll,x>$PLUG-IN @v3m$@ $Y";
    // The comma ends the library name and leaves the parameter empty; without it no name would be
    // found.
    EXPECT_EQ(expand(u"<vriloMACRO>$PLUG-IN<canned.dll,>$PLUG-IN"), cannedResult);
    EXPECT_TRUE(launches().empty());
    EXPECT_EQ(pluginCalls.size(), 1u);
}

TEST_F(MacroPluginTest, AResultFillingTheBufferIsCut) {
    // Longer than the buffer, so the plug-in fills it with no closing zero. The caller keeps one
    // character less than the size and does not read past the end.
    cannedResult = Text(20000, u'r');
    EXPECT_EQ(expand(u"<vriloMACRO>$PLUG-IN<canned.dll,>$PLUG-IN"), Text(VRILO3_PLUGIN_MIN_RESULT_SIZE - 1, u'r'));
}

}  // namespace
}  // namespace v3::test
