#pragma once
// The text form of the configuration files: strict JSON in, one fixed layout out.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace v3 {

// Deeper documents are refused, so that copying and writing them cannot exhaust the stack.
constexpr int CONFIG_JSON_MAX_DEPTH = 256;

// The parsed document, or nothing when the text is not valid JSON (comments are not
// allowed) or nests deeper than CONFIG_JSON_MAX_DEPTH. A UTF-8 byte-order mark is skipped.
std::optional<nlohmann::json> parseConfigJson(std::string_view utf8);

// UTF-8 without byte-order mark, object members in ascending byte order, one member or
// element per line, one tab per level, ": " after keys, {} and [] when empty, non-ASCII
// as UTF-8, CR LF line breaks and one line break at the end.
std::string serializeConfigJson(const nlohmann::json& document);

}  // namespace v3
