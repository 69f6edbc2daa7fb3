#include "core/macro/ShellCommand.h"

#include <vector>

namespace v3 {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// One word of the command line: where it stands and what the rules make of it.
struct Word {
    std::size_t start = 0;
    std::size_t end = 0;
    Text value;
    bool outside = false;  // holds characters from outside the item
};

class Reader {
public:
    explicit Reader(const MarkedText& text) : text_(text) {}

    bool itemChar(std::size_t at, char16_t c) const {
        return at < text_.size() && !text_.isOutside(at) && text_.text()[at] == c;
    }
    bool itemBlank(std::size_t at) const {
        return at < text_.size() && !text_.isOutside(at) && isBlank(text_.text()[at]);
    }
    std::size_t skipBlanks(std::size_t at) const {
        while (itemBlank(at)) ++at;
        return at;
    }

    // The program: a quoted name runs to the next quote, with no escapes; an unquoted one
    // to the next blank.
    Word program(std::size_t at) const {
        Word word{at, at, {}, false};
        const bool quoted = itemChar(at, u'"');
        std::size_t i = quoted ? at + 1 : at;
        for (; i < text_.size(); ++i) {
            if (quoted ? itemChar(i, u'"') : itemBlank(i)) break;
            take(word, i);
        }
        word.end = quoted && i < text_.size() ? i + 1 : i;
        return word;
    }

    // Any later word: quotes group, 2n backslashes and a quote give n backslashes and
    // toggle the grouping, 2n + 1 give n and a literal quote, "" inside a group is a quote.
    Word argument(std::size_t at) const {
        Word word{at, at, {}, false};
        bool grouped = false;
        std::size_t i = at;
        while (i < text_.size()) {
            if (text_.isOutside(i)) {
                take(word, i++);
                continue;
            }
            const char16_t c = text_.text()[i];
            if (!grouped && isBlank(c)) break;
            if (c == u'\\') {
                std::size_t run = i;
                while (itemChar(run, u'\\')) ++run;
                const std::size_t count = run - i;
                if (itemChar(run, u'"')) {
                    word.value.append(count / 2, u'\\');
                    if (count % 2 == 1) word.value += u'"';
                    i = count % 2 == 1 ? run + 1 : run;
                } else {
                    word.value.append(count, u'\\');
                    i = run;
                }
                continue;
            }
            if (c == u'"') {
                if (grouped && itemChar(i + 1, u'"')) {
                    word.value += u'"';
                    i += 2;
                } else {
                    grouped = !grouped;
                    ++i;
                }
                continue;
            }
            word.value += c;
            ++i;
        }
        word.end = i;
        return word;
    }

    TextView source(const Word& word) const { return TextView(text_.text()).substr(word.start, word.end - word.start); }
    TextView source(std::size_t from, std::size_t to) const { return TextView(text_.text()).substr(from, to - from); }
    std::size_t size() const { return text_.size(); }

private:
    void take(Word& word, std::size_t at) const {
        word.value += text_.text()[at];
        word.outside = word.outside || text_.isOutside(at);
    }

    const MarkedText& text_;
};

TextView fileNameOf(TextView path) {
    std::size_t at = path.size();
    while (at > 0 && !isSeparator(path[at - 1])) --at;
    return path.substr(at);
}

bool isPath(TextView program) {
    for (char16_t c : program)
        if (isSeparator(c) || c == u':') return true;
    return false;
}

// As the system completes a program's name: ".exe" when it has no extension.
Text withExtension(TextView program) {
    Text path(program);
    if (fileNameOf(program).find(u'.') == TextView::npos) path += u".exe";
    return path;
}

// The command interpreter, or a batch file that it runs: it reads & | < > ^ % and quotes
// in its own way, also inside quotes.
bool isCommandInterpreter(TextView program) {
    const Text name = asciiLower(fileNameOf(program));
    return name == u"cmd" || name == u"cmd.exe" || endsWith(name, u".bat") || endsWith(name, u".cmd");
}

bool outsideHoldsInterpreterSyntax(const MarkedText& command) {
    for (std::size_t i = 0; i < command.size(); ++i)
        if (command.isOutside(i) && TextView(u"&|<>^%\"").find(command.text()[i]) != TextView::npos) return true;
    return false;
}

// An unquoted program path with blanks: the longest stretch of the item's own words
// that names a file, so that a file named by a shorter stretch ("C:\Program" for
// "C:\Program Files\...") is never run in its place. The program word itself when none does.
std::size_t programEnd(const Reader& reader, const Word& program, const MarkedText& command,
                       const std::function<bool(const Text&)>& isFile) {
    std::vector<std::size_t> ends;
    for (std::size_t i = program.end; i < command.size(); ++i) {
        if (command.isOutside(i) || reader.itemChar(i, u'"')) break;
        const bool wordEnds = !isBlank(command.text()[i]) && (i + 1 == command.size() || reader.itemBlank(i + 1));
        if (wordEnds) ends.push_back(i + 1);
    }
    for (auto end = ends.rbegin(); end != ends.rend(); ++end)
        if (isFile(withExtension(reader.source(program.start, *end)))) return *end;
    return program.end;
}

}  // namespace

Text quoteArgument(TextView argument) {
    Text quoted = u"\"";
    for (std::size_t i = 0; i < argument.size();) {
        std::size_t run = i;
        while (run < argument.size() && argument[run] == u'\\') ++run;
        const std::size_t count = run - i;
        if (run == argument.size()) {
            quoted.append(2 * count, u'\\');  // before the closing quote
            break;
        }
        if (argument[run] == u'"') {
            quoted.append(2 * count + 1, u'\\');
            quoted += u'"';
        } else {
            quoted.append(count, u'\\');
            quoted += argument[run];
        }
        i = run + 1;
    }
    return quoted + u"\"";
}

ShellCommand makeShellCommand(const MarkedText& command, const std::function<bool(const Text&)>& isFile) {
    const Reader reader(command);
    ShellCommand result;
    const std::size_t start = reader.skipBlanks(0);
    result.commandLine = Text(reader.source(0, start));
    Word program = reader.program(start);
    Text programPath = program.value;
    if (program.outside) {
        // No file name holds a quote: such a program is not started.
        if (program.value.find(u'"') != Text::npos) return {};
        result.commandLine += quoteArgument(program.value);
    } else if (!reader.itemChar(start, u'"') && isPath(program.value)) {
        const std::size_t end = programEnd(reader, program, command, isFile);
        if (end != program.end) {
            programPath = Text(reader.source(start, end));
            program.end = end;
            result.commandLine += u"\"" + programPath + u"\"";
        } else {
            result.commandLine += reader.source(program);
        }
    } else {
        result.commandLine += reader.source(program);
    }
    if (isPath(programPath)) result.application = withExtension(programPath);

    for (std::size_t at = program.end; at < command.size();) {
        const std::size_t wordStart = reader.skipBlanks(at);
        result.commandLine += reader.source(at, wordStart);
        if (wordStart >= command.size()) break;
        const Word word = reader.argument(wordStart);
        result.commandLine += word.outside ? quoteArgument(word.value) : Text(reader.source(word));
        at = word.end;
    }
    result.refused = isCommandInterpreter(programPath) && outsideHoldsInterpreterSyntax(command);
    return result;
}

}  // namespace v3
