/*
 * Appends JSON text to a string the caller owns, either by escaping a text into a string literal
 * or by re-spacing a value that is already JSON. Both make one pass over their input and only add
 * to the end of `out`, so a document can be built piece by piece. The re-spacing relies on valid
 * input: it follows strings and brackets but checks nothing.
 */
#include "v3json/JsonText.h"

#include <algorithm>

#include "base/Text.h"

namespace v3json {

void appendEscapedUtf8(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character would
        // be negative, count as below 0x20 and be escaped one by one.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        static const char hex[] = "0123456789abcdef";
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xF]);
    }
    out.append(text.substr(run));
    out.push_back('"');
}

void appendEscaped(std::string& out, std::u16string_view text) { appendEscapedUtf8(out, v3::toUtf8(text)); }

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(std::clamp(depth, 0, kDeepestIndent)), '\t');
}

void appendLaidOut(std::string& out, std::string_view value, int depth) {
    bool inString = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (inString) {
            out.push_back(c);
            // The character after a backslash is copied together with it, so that an escaped quote
            // does not end the string.
            if (c == '\\' && i + 1 < value.size()) out.push_back(value[++i]);
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            break;
        case '"':
            inString = true;
            out.push_back(c);
            break;
        case '{':
        case '[': {
            std::size_t next = i + 1;
            while (next < value.size() &&
                   (value[next] == ' ' || value[next] == '\t' || value[next] == '\r' || value[next] == '\n'))
                ++next;
            out.push_back(c);
            // Stepping over both brackets keeps {} and [] on one line and leaves `depth`
            // unchanged.
            if (next < value.size() && (value[next] == '}' || value[next] == ']')) {  // empty
                out.push_back(value[next]);
                i = next;
                break;
            }
            out.push_back('\n');
            // `depth` counts past the cap and only the tabs stop growing, so closing brackets come
            // back to the right level.
            appendIndent(out, ++depth);
            break;
        }
        case '}':
        case ']':
            out.push_back('\n');
            appendIndent(out, --depth);
            out.push_back(c);
            break;
        case ',':
            out += ",\n";
            appendIndent(out, depth);
            break;
        case ':':
            out += ": ";
            break;
        default:
            out.push_back(c);
        }
    }
}

}  // namespace v3json
