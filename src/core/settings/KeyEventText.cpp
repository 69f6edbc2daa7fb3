#include "core/settings/KeyEventText.h"

#include "base/Format.h"
#include "core/config/KeyEvent.h"

namespace v3 {

Text keyEventKeyText(std::uint32_t modifiers, TextView keyName) {
    Text text;
    if (modifiers & 2) text += u"Ctrl+";
    if (modifiers & 4) text += u"Shift+";
    if (modifiers & 1) text += u"Alt+";
    text += keyName;
    return text;
}

Text messageNumbersText(const MessageNumbers& message) {
    return formatText(u"%x,%x,%x", message.id, message.wParam, static_cast<std::uint32_t>(message.lParam));
}

std::optional<MessageNumbers> parseMessageNumbers(TextView text) {
    std::uint32_t numbers[3] = {};
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    };
    for (int n = 0; n < 3; ++n) {
        skipBlanks();
        if (n > 0) {
            if (at >= text.size() || text[at] != u',') return std::nullopt;
            ++at;
            skipBlanks();
        }
        if (text.substr(at, 2) == u"0x" || text.substr(at, 2) == u"0X") at += 2;
        std::uint64_t value = 0;
        const std::size_t digitsFrom = at;
        for (; at < text.size(); ++at) {
            const char16_t c = text[at];
            int digit = -1;
            if (c >= u'0' && c <= u'9') digit = c - u'0';
            else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
            if (digit < 0) break;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        if (at == digitsFrom) return std::nullopt;
        numbers[n] = static_cast<std::uint32_t>(value);
    }
    skipBlanks();
    if (at != text.size()) return std::nullopt;
    return MessageNumbers{numbers[0], numbers[1], static_cast<std::int32_t>(numbers[2])};
}

int conditionTextId(std::int32_t condition, int firstConditionTextId) {
    if (condition < CAPTION_BEGINS_WITH || condition > WINDOW_CLASS_IS) return 0;
    return firstConditionTextId + condition;
}

// With 3 rows left, deleted row 3 gives 2 and deleted row 1 gives -1.
int rowSelectedAfterDelete(int deletedRow, int rowCount) { return deletedRow == rowCount ? rowCount - 1 : -1; }

}  // namespace v3
