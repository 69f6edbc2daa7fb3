#include "core/config/JsonText.h"

#include <algorithm>

namespace v3 {

namespace {

// Deepest nesting of arrays and objects in the text, counting outside strings only.
// Invalid text may give any answer; the parser rejects it afterwards.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> parseConfigJson(std::string_view utf8) {
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    if (nestingDepth(utf8) > CONFIG_JSON_MAX_DEPTH) return std::nullopt;
    try {
        nlohmann::json document = nlohmann::json::parse(utf8.begin(), utf8.end(), nullptr, /*allow_exceptions=*/false,
                                                        /*ignore_comments=*/false);
        if (document.is_discarded()) return std::nullopt;
        return document;
    } catch (const std::exception&) {  // allocation failure; nothing else is thrown here
        return std::nullopt;
    }
}

std::string serializeConfigJson(const nlohmann::json& document) {
    // The default object type is a std::map, so members come out in byte order; strings
    // never hold a raw line feed (it is escaped), so every '\n' here is a line break.
    const std::string text = document.dump(1, '\t', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (char c : text) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    out += "\r\n";
    return out;
}

}  // namespace v3
