/*
 * Builds the key list's texts and picks its row selection from plain values, without touching the
 * list itself.
 */
#include "core/settings/KeyEventText.h"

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

int conditionTextId(std::int32_t condition, int firstConditionTextId) {
    if (condition < CAPTION_BEGINS_WITH || condition > CAPTION_EQUALS) return 0;
    // The condition's value is the offset, so the string ids must run in the order of the
    // conditions.
    return firstConditionTextId + condition;
}

// With 3 rows left, deleted row 3 gives 2 and deleted row 1 gives -1.
int rowSelectedAfterDelete(int deletedRow, int rowCount) { return deletedRow == rowCount ? rowCount - 1 : -1; }

}  // namespace v3
