#pragma once
// What the Style page shows, as texts, and the rules that fill it from a style file and
// store it back into the settings.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "core/config/Color.h"

namespace v3 {

// A colour value as the page's edits show it: six lower-case hexadecimal digits, no "#".
Text colorFieldText(ColorValue value);
// A colour edit's text read as a hexadecimal number: blanks first, an optional "0x", then
// the digits up to the first other character; nothing when there is no digit.
std::optional<ColorValue> parseColorField(TextView text);

struct StyleFields {
    Text borderColor;  // colour texts of the three edits
    Text backgroundColor;
    Text textColor;
    int fontIndex = -1;  // selected entry of the font list, -1 none
    Text fontSize;       // tenths of a point
    Text iconFile;
};

// Adds a font family to the page's font list in the order the system lists them, once: the
// system may list a family again for each of its character sets. Vertical families ("@"
// before the name) are left out: they lay text on its side, which no tree item wants.
void addFontFamily(std::vector<Text>& fontNames, Text name);

enum class StyleFileResult { Applied, NotJson, NotObject };

// Applies a style file's members to the fields. `fontNames` is the page's font list.
// A document that is not a JSON object changes nothing, and the result says why; a
// member of the wrong type, an empty string, an unknown font or a negative size leaves
// its field as it is.
StyleFileResult applyStyleFile(std::string_view fileBytes, const std::vector<Text>& fontNames, StyleFields& fields);

}  // namespace v3
