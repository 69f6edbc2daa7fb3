#pragma once
// The pieces of JSON text our writer is made of: strings escaped only where JSON asks,
// indentation of one tab per level up to a cap, and a value's text laid out in the same
// style at any depth.
#include <string>
#include <string_view>

namespace v3json {

// Indentation stops growing at this depth, so that a tree 5,000 folders deep takes no
// more bytes per line than one 8 deep.
inline constexpr int kDeepestIndent = 16;

// `text` (valid UTF-8) as a JSON string: quotes, backslashes and control characters
// escaped, everything else as it is.
void appendEscapedUtf8(std::string& out, std::string_view text);
// The same for UTF-16, a lone surrogate becoming U+FFFD.
void appendEscaped(std::string& out, std::u16string_view text);
void appendIndent(std::string& out, int depth);
// A valid JSON value laid out with one member or element per line, "key": value, and
// nested lines indented from `depth` (the depth of the line the value starts on).
void appendLaidOut(std::string& out, std::string_view value, int depth);

}  // namespace v3json
