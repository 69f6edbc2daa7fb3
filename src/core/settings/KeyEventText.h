#pragma once
// The by-window key list: a key as "Ctrl+Shift+C", the conditions' string ids, the row
// selected after a delete.
#include <cstdint>
#include <optional>

#include "base/Text.h"

namespace v3 {

// "Ctrl+", "Shift+", "Alt+" (in that order, for the RegisterHotKey bits present), then the key's name.
Text keyEventKeyText(std::uint32_t modifiers, TextView keyName);

// A message the editor shows as "id,wParam,lParam" in hexadecimal ("111,fff1,0").
struct MessageNumbers {
    std::uint32_t id = 0;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;  // a negative one shows as its 32 bits
    friend bool operator==(const MessageNumbers&, const MessageNumbers&) = default;
};
Text messageNumbersText(const MessageNumbers& message);
// Three hexadecimal numbers of at most 32 bits separated by commas, blanks around them
// allowed, an "0x" before them too; nothing for any other text.
std::optional<MessageNumbers> parseMessageNumbers(TextView text);

// The string id of a caption condition's text, 0 for a condition that has none.
int conditionTextId(std::int32_t condition, int firstConditionTextId);

// The row to select after the row `deletedRow` went from a list that now has `rowCount`
// rows: the new last row when the last one went, none (-1) when a row in the middle went,
// since the record after it becomes current without being shown selected.
int rowSelectedAfterDelete(int deletedRow, int rowCount);

}  // namespace v3
