#include "core/keys/HotkeyText.h"

#include "core/features/Messages.h"

namespace v3 {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

TextView trimmed(TextView text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

ParsedHotkey parseHotkeyText(TextView text, const KeyCodeOfName& keyCodeOf) {
    const Text upper = asciiUpper(text);
    ParsedHotkey result;
    const auto plus = upper.rfind(u'+');
    if (plus == Text::npos) {
        const TextView name = trimmed(upper);
        struct Tap {
            TextView text;
            unsigned modifier;
        };
        for (const Tap tap :
             {Tap{u"SHIFT*2", MODIFIER_SHIFT}, Tap{u"CTRL*2", MODIFIER_CONTROL}, Tap{u"ALT*2", MODIFIER_ALT}}) {
            if (name == tap.text) {
                result.modifiers = tap.modifier;
                result.doubleTap = true;
                return result;
            }
        }
        result.keyCode = keyCodeOf(name);
        return result;
    }
    // Modifiers count wherever their names stand, as the option texts were always read.
    if (upper.find(u"SHIFT") != Text::npos) result.modifiers |= MODIFIER_SHIFT;
    if (upper.find(u"CTRL") != Text::npos) result.modifiers |= MODIFIER_CONTROL;
    if (upper.find(u"ALT") != Text::npos) result.modifiers |= MODIFIER_ALT;
    result.keyCode = keyCodeOf(trimmed(TextView(upper).substr(plus + 1)));
    return result;
}

}  // namespace v3
