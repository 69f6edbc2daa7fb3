// The command line of "$SHELL<": outside text as one quoted argument by the system's
// rules, the item's own words as written, and the program's path given apart.
#include "core/macro/ShellCommand.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace v3::test {
namespace {

// A command built of the item's own pieces and pieces from outside, in turn: item,
// outside, item, ...
MarkedText command(std::initializer_list<const char16_t*> pieces) {
    MarkedText text;
    bool outside = false;
    for (const char16_t* piece : pieces) {
        text.append(MarkedText(piece, outside ? MarkedText::Origin::Outside : MarkedText::Origin::Item));
        outside = !outside;
    }
    return text;
}

TEST(ShellCommand, OutsideTextIsOneQuotedArgument) {
    struct Case {
        MarkedText command;
        const char16_t* commandLine;
    };
    const std::vector<Case> cases = {
        {command({u"notepad ", u"a b.txt"}), u"notepad \"a b.txt\""},
        {command({u"app ", u"one"}), u"app \"one\""},
        {command({u"app ", u"&calc"}), u"app \"&calc\""},
        {command({u"app ", u"say \"hi\""}), u"app \"say \\\"hi\\\"\""},
        // Backslashes count only before a quote: doubled there, kept elsewhere.
        {command({u"app ", u"C:\\dir\\"}), u"app \"C:\\dir\\\\\""},
        {command({u"app ", u"a\\\"b"}), u"app \"a\\\\\\\"b\""},
        {command({u"app ", u"a\\b c"}), u"app \"a\\b c\""},
        // The word the outside text is part of becomes the argument, the item's quotes read first.
        {command({u"notepad C:\\docs\\", u"my file", u".txt /x"}), u"notepad \"C:\\docs\\my file.txt\" /x"},
        {command({u"notepad \"C:\\my docs\\", u"a\"b", u".txt\""}), u"notepad \"C:\\my docs\\a\\\"b.txt\""},
        {command({u"app x\\\\\"y z\" ", u"1"}), u"app x\\\\\"y z\" \"1\""},
        // The item's own words stay exactly as written, blanks between them too.
        {command({u"  app  \"a  b\" /k \"q\\\"\"  "}), u"  app  \"a  b\" /k \"q\\\"\"  "},
        // Outside text as the program is a program name, never a command line.
        {command({u"", u"calc & notepad"}), u"\"calc & notepad\""},
        {command({u"", u"a\"b", u" x"}), u""},  // no program is named with a quote: nothing starts
    };
    const auto noFiles = [](const Text&) { return false; };
    for (const Case& c : cases) {
        const ShellCommand made = makeShellCommand(c.command, noFiles);
        EXPECT_EQ(made.commandLine, c.commandLine) << toUtf8(c.command.text());
        EXPECT_FALSE(made.refused) << toUtf8(c.command.text());
    }
}

TEST(ShellCommand, TheProgramsPathIsGivenApartAndNeverGuessed) {
    const std::set<Text> files = {u"C:\\Program.exe", u"C:\\Program Files\\App\\app.exe", u"tools\\x y.exe"};
    const auto isFile = [&](const Text& path) { return files.count(path) > 0; };
    struct Case {
        const char16_t* command;
        const char16_t* application;
        const char16_t* commandLine;
    };
    const std::vector<Case> cases = {
        // The longest stretch that names a file, never the planted "C:\Program.exe".
        {u"C:\\Program Files\\App\\app.exe /x y", u"C:\\Program Files\\App\\app.exe",
         u"\"C:\\Program Files\\App\\app.exe\" /x y"},
        {u"C:\\Program Files\\App\\app /x", u"C:\\Program Files\\App\\app.exe", u"\"C:\\Program Files\\App\\app\" /x"},
        {u"tools\\x y /x", u"tools\\x y.exe", u"\"tools\\x y\" /x"},
        {u"\"C:\\Program Files\\Other\\b.exe\" /x", u"C:\\Program Files\\Other\\b.exe",
         u"\"C:\\Program Files\\Other\\b.exe\" /x"},
        // Nothing longer names a file: the first word, as written, with the system's ".exe".
        {u"C:\\Tools\\tool /x", u"C:\\Tools\\tool.exe", u"C:\\Tools\\tool /x"},
        {u"C:\\Tools\\tool.com", u"C:\\Tools\\tool.com", u"C:\\Tools\\tool.com"},
        // A bare name is looked for along the search path by the system.
        {u"notepad C:\\x.txt", u"", u"notepad C:\\x.txt"},
    };
    for (const Case& c : cases) {
        const ShellCommand made = makeShellCommand(MarkedText(c.command), isFile);
        EXPECT_EQ(made.application, c.application) << toUtf8(c.command);
        EXPECT_EQ(made.commandLine, c.commandLine) << toUtf8(c.command);
    }
}

TEST(ShellCommand, QuotingIsUndoneByTheSystemsRules) {
    // Each quoted argument read back by the rules of the C runtime's argument parser.
    const auto readBack = [](TextView quoted) {
        Text value;
        bool grouped = false;
        for (std::size_t i = 0; i < quoted.size();) {
            std::size_t run = i;
            while (run < quoted.size() && quoted[run] == u'\\') ++run;
            if (run < quoted.size() && quoted[run] == u'"') {
                value.append((run - i) / 2, u'\\');
                if ((run - i) % 2) value += u'"';
                else grouped = !grouped;
                i = run + 1;
            } else if (run > i) {
                value.append(run - i, u'\\');
                i = run;
            } else {
                value += quoted[i++];
            }
        }
        EXPECT_FALSE(grouped);
        return value;
    };
    for (const char16_t* argument :
         {u"", u"a", u"a b", u"\\", u"\\\\", u"a\\", u"\"", u"\\\"", u"a\\\\\"b\\", u"\t \"\\"})
        EXPECT_EQ(readBack(quoteArgument(argument)), argument) << toUtf8(argument);
}

}  // namespace
}  // namespace v3::test
