#include "core/keys/KeyNames.h"

#include <optional>

#include "base/Format.h"

namespace v3 {

namespace {

struct NamedKey {
    const char16_t* name;
    int code;
};

// Entries 34 to 69, in table order.
constexpr NamedKey kNamedKeys[] = {
    {u"BS", 0x08},      {u"TAB", 0x09},         {u"CLEAR", 0x0C},      {u"ENTER", 0x0D},    {u"SHIFT", 0x10},
    {u"CTRL", 0x11},    {u"ALT", 0x12},         {u"PAUSE", 0x13},      {u"CAPSLOCK", 0x14}, {u"ESC", 0x1B},
    {u"SPACE", 0x20},   {u"PAGEUP", 0x21},      {u"PAGEDOWN", 0x22},   {u"END", 0x23},      {u"HOME", 0x24},
    {u"LEFT", 0x25},    {u"UP", 0x26},          {u"RIGHT", 0x27},      {u"DOWN", 0x28},     {u"SELECT", 0x29},
    {u"EXECUTE", 0x2B}, {u"PRINTSCREEN", 0x2C}, {u"INSERT", 0x2D},     {u"DEL", 0x2E},      {u"HELP", 0x2F},
    {u"NUM*", 0x6A},    {u"NUM+", 0x6B},        {u"NUMSEP", 0x6C},     {u"NUM-", 0x6D},     {u"NUM.", 0x6E},
    {u"NUM/", 0x6F},    {u"NUMLOCK", 0x90},     {u"SCROLLLOCK", 0x91}, {u"NUM=", 0x92},     {u"SEMICOLON", 0xBB},
    {u"COMMA", 0xBC},
};
static_assert(std::size(kNamedKeys) == 36);

std::optional<int> hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return std::nullopt;
}

// "0x41" and "0X41" name a code directly; only the first two digits count.
int hexCode(TextView text) {
    if (text.size() < 3 || text[0] != u'0' || (text[1] != u'x' && text[1] != u'X')) return 0;
    const auto first = hexDigitValue(text[2]);
    if (!first) return 0;
    if (text.size() > 3) {
        if (const auto second = hexDigitValue(text[3])) return *first * 16 + *second;
    }
    return *first;
}

}  // namespace

KeyNames::KeyNames() {
    std::size_t index = 0;
    for (int digit = 0; digit <= 9; ++digit) entries_[index++] = {formatText(u"NUM%d", digit), 0x60 + digit};
    for (int function = 1; function <= 24; ++function)
        entries_[index++] = {formatText(u"F%d", function), 0x70 + function - 1};
    for (const NamedKey& key : kNamedKeys) entries_[index++] = {Text(key.name), key.code};
    entries_[index] = {Text(), -1};
}

int KeyNames::codeOfName(TextView upperName) const {
    for (const KeyNameEntry& candidate : entries_) {
        if (candidate.code < 1) break;
        if (candidate.name == upperName) return candidate.code;
    }
    return 0;
}

int KeyNames::keyNameToCode(TextView keyText, bool characterMode, Input& input, KeyboardLayout layout) const {
    const Text upper = asciiUpper(keyText);
    if (const int code = hexCode(upper); code != 0) return code;
    if (upper.size() != 1) return codeOfName(upper);

    if (!characterMode && keyText[0] <= 127) return upper[0];
    // The low byte is the key; VkKeyScanExW's -1 for an untypable character gives 0xFF.
    return static_cast<int>(static_cast<std::uint16_t>(input.characterToVirtualKey(keyText[0], layout)) & 0xFF);
}

}  // namespace v3
