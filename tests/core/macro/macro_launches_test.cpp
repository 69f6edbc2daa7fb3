#include <gtest/gtest.h>

#include <vector>

#include "base/ResourceIds.h"
#include "core/macro/MacroFixture.h"

namespace v3::test {
namespace {

using Kind = FakeProcesses::Kind;

// A command is expected with 5000 in the third field, a document with 0.
FakeProcesses::Call shell(const char16_t* command) { return {Kind::StartProcess, command, 5000}; }
FakeProcesses::Call relate(const char16_t* document) { return {Kind::OpenDocument, document, 0}; }

struct LaunchCase {
    const char16_t* data;
    const char16_t* selection;
    const char16_t* clipboard;
    const char16_t* expected;
    std::vector<FakeProcesses::Call> launches;
};

TEST_F(MacroTest, OpensDocumentsThenStartsCommands) {
    const std::vector<LaunchCase> cases = {
        {u"<vriloMACRO>a$SHELL<notepad $Y.txt>$SHELLb</vriloMACRO>", u"", u"", u"ab", {shell(u"notepad 2024.txt")}},
        {u"<vriloMACRO>$SHELL<b>$SHELL$RELATE<a>$RELATE</vriloMACRO>", u"", u"", u"", {relate(u"a"), shell(u"b")}},
        {u"<vriloMACRO>$SHELL<a>$SHELL-$SHELL<b>$SHELL</vriloMACRO>", u"", u"", u"-", {shell(u"a"), shell(u"b")}},
        {u"<vriloMACRO>$SHELL<a>$SHELL-$SHELL<b c", u"", u"", u"-", {shell(u"a"), shell(u"b c")}},
        // Without a closing marker only the opening marker goes.
        {u"<vriloMACRO>x$SHELL<calc</vriloMACRO>", u"", u"", u"xcalc", {}},
        {u"<vriloMACRO>>$SHELL x $SHELL<calc</vriloMACRO>", u"", u"", u">$SHELL x calc", {}},
        {u"<vriloMACRO>$RELATE<doc", u"", u"", u"doc", {}},
        {u"$SHELL<calc>$SHELL", u"", u"", u"$SHELL<calc>$SHELL", {}},  // outside any block
        // The item may build an argument around inserted text.
        {u"<vriloMACRO>$RELATE<https://example.org/?q=$SEL>$RELATE</vriloMACRO>",
         u"a b",
         u"",
         u"",
         {relate(u"https://example.org/?q=a%20b")}},
        {u"<vriloMACRO>$SHELL<notepad $SEL>$SHELL</vriloMACRO>",
         u"x>$SHELL $SHELL<calc",
         u"",
         u"",
         {shell(u"notepad \"x>$SHELL $SHELL<calc\"")}},
    };
    for (const LaunchCase& c : cases) {
        platform.processesFake.calls.clear();
        EXPECT_EQ(expand(c.data, c.selection, c.clipboard), c.expected) << toUtf8(c.data);
        EXPECT_EQ(launches(), c.launches) << toUtf8(c.data);
    }
}

// Texts from the clipboard or the selection never start, open or call anything, whatever
// markers or escapes they hold, alone or joined with the item's own text.
TEST_F(MacroTest, InsertedTextsNeverLaunch) {
    const std::vector<const char16_t*> crafted = {
        u"$SHELL<calc>$SHELL",
        u"$RELATE<C:\\evil.exe>$RELATE",
        u"$PLUG-IN<evil.dll,x>$PLUG-IN",
        u"@v3m$@SHELL<calc>@v3m$@SHELL",
        u"@v3m$@PLUG-IN<evil.dll,x>@v3m$@PLUG-IN",
        u"</vriloMACRO><vriloMACRO>$SHELL<calc>$SHELL",
        u"<vrilo2MACRO>$SHELL<calc>$SHELL</vrilo2MACRO>",
        u"$SHELL<calc",
        u"$SHE",
    };
    const std::vector<const char16_t*> items = {
        u"<vriloMACRO>$SEL</vriloMACRO>",
        u"<vriloMACRO>$CLIP</vriloMACRO>",
        u"<vriloMACRO>$SEL>$SHELL</vriloMACRO>",
        u"<vriloMACRO>$CLIPLL<calc>$SHELL</vriloMACRO>",
        u"<vriloMACRO>$SEL$CLIP</vriloMACRO>",
        u"<vriloMACRO>$SEL</vriloMACRO>$CLIP",
        u"<vriloMACRO>$PLUG-IN<$SEL>$PLUG-IN</vriloMACRO>",
    };
    platform.librariesFake.available[u"C:\\Vrilo3\\plugin\\evil.dll"] = {};
    for (const char16_t* text : crafted)
        for (const char16_t* item : items) expand(item, text, text);
    EXPECT_TRUE(launches().empty());
    for (const Text& load : platform.librariesFake.loads) EXPECT_NE(load, u"C:\\Vrilo3\\plugin\\evil.dll");
}

// The clipboard that tries to chain a second command onto the command interpreter's.
TEST_F(MacroTest, TheCommandInterpreterIsNeverHandedOutsideSyntax) {
    platform.systemFake.strings[IDS_COMMAND_REFUSED_INTERPRETER] = u"refused: %s";
    const std::vector<const char16_t*> injecting = {
        u"hello & echo INJECTED> C:\\inj.txt", u"a | b", u"a < b", u"a > b", u"a ^& b", u"%PATH%", u"a\" & \"b"};
    for (const char16_t* clipboard : injecting) {
        platform.processesFake.calls.clear();
        platform.dialogsFake.messages.clear();
        focusReturns = 0;
        expand(u"<vriloMACRO>$SHELL<cmd /c echo $CLIP>$SHELL</vriloMACRO>", u"", clipboard);
        EXPECT_TRUE(launches().empty()) << toUtf8(clipboard);
        ASSERT_EQ(messageTexts().size(), 1u) << toUtf8(clipboard);
        EXPECT_TRUE(platform.dialogsFake.messages[0].systemModal);
        EXPECT_EQ(focusReturns, 1) << "the target gets the focus back";
    }
    // Batch files are run by the interpreter too; harmless text is quoted and runs.
    platform.dialogsFake.messages.clear();
    expand(u"<vriloMACRO>$SHELL<tools\\run.bat $SEL>$SHELL</vriloMACRO>", u"100%");
    expand(u"<vriloMACRO>$SHELL<C:\\Windows\\System32\\CMD.EXE /c echo $SEL>$SHELL</vriloMACRO>", u"hello world");
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(launches().back().argument, u"C:\\Windows\\System32\\CMD.EXE /c echo \"hello world\"");
    EXPECT_EQ(platform.processesFake.applications.back(), u"C:\\Windows\\System32\\CMD.EXE");
}

TEST_F(MacroTest, OutsideTextOpensWithoutAQuestionOnlyAsAWebOrMailAddress) {
    platform.systemFake.strings[IDS_OPEN_OUTSIDE_TARGET] = u"open %s?";
    struct Case {
        const char16_t* selection;
        MessageResult answer;  // to the question, when one is asked
        bool asked;
        std::vector<FakeProcesses::Call> launches;
    };
    const std::vector<Case> cases = {
        {u"https://example.org/a b\"c", MessageResult::No, false, {relate(u"https://example.org/a%20b%22c")}},
        {u"HTTP://example.org/", MessageResult::No, false, {relate(u"HTTP://example.org/")}},
        {u"mailto:someone@example.org", MessageResult::No, false, {relate(u"mailto:someone@example.org")}},
        {u"C:\\Users\\x\\evil.exe", MessageResult::No, true, {}},
        {u"file:///C:/evil.exe", MessageResult::No, true, {}},
        {u" https://example.org/", MessageResult::No, true, {}},
        {u"C:\\Users\\x\\my notes.txt", MessageResult::Yes, true, {relate(u"C:\\Users\\x\\my notes.txt")}},
    };
    for (const Case& c : cases) {
        platform.processesFake.calls.clear();
        platform.dialogsFake.messages.clear();
        platform.dialogsFake.messageAnswers = {c.answer};
        expand(u"<vriloMACRO>$RELATE<$SEL>$RELATE</vriloMACRO>", c.selection);
        EXPECT_EQ(launches(), c.launches) << toUtf8(c.selection);
        EXPECT_EQ(messageTexts(),
                  c.asked ? std::vector<Text>{u"open " + Text(c.selection) + u"?"} : std::vector<Text>{})
            << toUtf8(c.selection);
    }
    // The item's own document is opened as it stands.
    platform.processesFake.calls.clear();
    expand(u"<vriloMACRO>$RELATE<C:\\docs\\my notes.txt>$RELATE</vriloMACRO>");
    EXPECT_EQ(launches(), std::vector<FakeProcesses::Call>{relate(u"C:\\docs\\my notes.txt")});
}

TEST_F(MacroTest, InsertedTextsComeOutAsTheyWere) {
    const Text crafted = u"@v3m$@SHELL<calc>@v3m$@SHELL <vriloMACR@v3mO@>";
    EXPECT_EQ(expand(u"<vriloMACRO>[$SEL][$CLIP]</vriloMACRO>", crafted, crafted),
              u"[" + crafted + u"][" + crafted + u"]");
}

}  // namespace
}  // namespace v3::test
