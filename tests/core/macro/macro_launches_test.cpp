/*
 * Checks which commands and documents an expansion starts, and what text is left once their
 * markers are gone. The fake processes only record the calls, so a case can compare the list and
 * its order. The later tests place markers and escapes in the selection and the clipboard, where
 * they must stay plain text even when the item's own text would complete them.
 */
#include <gtest/gtest.h>

#include <vector>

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
    // Documents open before commands whatever their order in the text: the second case names b
    // first, yet a comes first in the list. Tokens in an argument are replaced before the start,
    // so "notepad $Y.txt" runs as "notepad 2024.txt". After a complete pair, a later opening
    // marker without its closing one takes the rest of the text, as "b c" shows.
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
        {u"<vriloMACRO>$RELATE<https://example.org/?q=$SEL>$RELATE</vriloMACRO>", u"a b", u"", u"",
         {relate(u"https://example.org/?q=a b")}},
        {u"<vriloMACRO>$SHELL<notepad $SEL>$SHELL</vriloMACRO>", u"x>$SHELL $SHELL<calc", u"", u"",
         {shell(u"notepad x>$SHELL $SHELL<calc")}},
    };
    for (const LaunchCase& c : cases) {
        // The platform lives through the whole loop, so calls of the case before would otherwise
        // count in this one.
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
    // Some items hold the other half of a marker. "$SHE" put into "$CLIPLL<calc>$SHELL" spells a
    // full command, and "$SHELL<calc" is closed by the text after $SEL; neither may start
    // anything.
    const std::vector<const char16_t*> items = {
        u"<vriloMACRO>$SEL</vriloMACRO>",           u"<vriloMACRO>$CLIP</vriloMACRO>",
        u"<vriloMACRO>$SEL>$SHELL</vriloMACRO>",    u"<vriloMACRO>$CLIPLL<calc>$SHELL</vriloMACRO>",
        u"<vriloMACRO>$SEL$CLIP</vriloMACRO>",      u"<vriloMACRO>$SEL</vriloMACRO>$CLIP",
        u"<vriloMACRO>$PLUG-IN<$SEL>$PLUG-IN</vriloMACRO>",
    };
    // The library is made available so that a load of it would succeed and the check below has
    // something to catch.
    platform.librariesFake.available[u"C:\\Vrilo3\\evil.dll"] = {};
    for (const char16_t* text : crafted)
        for (const char16_t* item : items) expand(item, text, text);
    // Nothing is cleared between the 63 expansions, so this one check covers them all.
    EXPECT_TRUE(launches().empty());
    // Looks for this one path instead of asking for no loads, because the last item is itself a
    // plug-in call.
    for (const Text& load : platform.librariesFake.loads) EXPECT_NE(load, u"C:\\Vrilo3\\evil.dll");
}

TEST_F(MacroTest, InsertedTextsComeOutAsTheyWere) {
    // The same escapes in the item's own text would be removed; in inserted text they must
    // survive.
    const Text crafted = u"@v3m$@SHELL<calc>@v3m$@SHELL <vriloMACR@v3mO@>";
    EXPECT_EQ(expand(u"<vriloMACRO>[$SEL][$CLIP]</vriloMACRO>", crafted, crafted), u"[" + crafted + u"][" + crafted + u"]");
}

}  // namespace
}  // namespace v3::test
