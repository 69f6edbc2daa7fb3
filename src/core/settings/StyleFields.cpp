#include "core/settings/StyleFields.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/config/JsonRead.h"

namespace v3 {

namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

void takeColor(const nlohmann::json& document, std::string_view key, Text& field) {
    // Empty stands for a missing member here, so the field is overwritten only by a real text.
    const Text value = getString(document, key, Text());
    if (!value.empty()) field = colorFieldText(parseColor(toUtf8(value)));
}

}  // namespace

Text colorFieldText(ColorValue value) {
    // formatColor gives "#" and the six digits.
    return fromAscii(formatColor(value).substr(1));
}

std::optional<ColorValue> parseColorField(TextView text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    const bool prefixed = text.substr(at, 2) == u"0x" || text.substr(at, 2) == u"0X";
    // The prefix is skipped only when a digit follows it. "0x1f" gives 31, while "0xg" is read
    // from its leading 0 and gives 0.
    if (prefixed && at + 2 < text.size() && hexDigit(text[at + 2]) >= 0) at += 2;
    if (at >= text.size() || hexDigit(text[at]) < 0) return std::nullopt;
    ColorValue value = 0;
    for (; at < text.size() && hexDigit(text[at]) >= 0; ++at)
        value = (value << 4) | static_cast<ColorValue>(hexDigit(text[at]));
    return value;
}

void addFontFamily(std::vector<Text>& fontNames, Text name) {
    if (name.empty() || name.front() == u'@') return;
    if (std::find(fontNames.begin(), fontNames.end(), name) == fontNames.end()) fontNames.push_back(std::move(name));
}

StyleFileResult applyStyleFile(std::string_view fileBytes, const std::vector<Text>& fontNames, StyleFields& fields) {
    nlohmann::json document = nlohmann::json::parse(fileBytes, nullptr, false);
    if (document.is_discarded()) return StyleFileResult::NotJson;
    if (!document.is_object()) return StyleFileResult::NotObject;
    takeColor(document, "borderColor", fields.borderColor);
    takeColor(document, "backgroundColor", fields.backgroundColor);
    takeColor(document, "textColor", fields.textColor);
    const Text fontName = getString(document, "fontName", Text());
    if (!fontName.empty()) {
        const Text wanted = asciiLower(fontName);
        for (std::size_t i = 0; i < fontNames.size(); ++i) {
            if (asciiLower(fontNames[i]) == wanted) {
                fields.fontIndex = static_cast<int>(i);
                break;
            }
        }
    }
    const double size = getNumber(document, "fontSize", -1);
    if (std::isfinite(size) && std::trunc(size) >= 0) fields.fontSize = fromAscii(std::to_string(toInt32(size, 0)));
    const Text iconFile = getString(document, "iconFile", Text());
    if (!iconFile.empty()) fields.iconFile = iconFile;
    return StyleFileResult::Applied;
}

}  // namespace v3
