#include "core/config/KeyEvent.h"

namespace v3 {

bool captionMatches(const WindowKeyEventEntry& record, TextView windowCaption) {
    const TextView wanted = record.caption;
    if (record.captionMatchCondition == CAPTION_EQUALS) return windowCaption == wanted;
    const std::size_t found = windowCaption.find(wanted);  // an empty text is found at 0
    switch (record.captionMatchCondition) {
    case CAPTION_BEGINS_WITH:
        return found == 0;
    // A true suffix: the text may also occur earlier ("a - Notepad.txt - Notepad").
    // An empty text ends only an empty caption, as stored records have always read it.
    case CAPTION_ENDS_WITH:
        return wanted.empty() ? windowCaption.empty() : windowCaption.ends_with(wanted);
    case CAPTION_CONTAINS:
        return found != TextView::npos;
    default:
        return false;
    }
}

bool windowMatches(const WindowKeyEventEntry& record, TextView windowCaption, TextView windowClass) {
    if (record.captionMatchCondition == WINDOW_CLASS_IS) return !windowClass.empty() && windowClass == record.caption;
    return captionMatches(record, windowCaption);
}

KeyEventEntry findKeyEvent(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption, int n) {
    return findKeyEvent(records, windowCaption, TextView(), n);
}

KeyEventEntry findKeyEvent(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption,
                           TextView windowClass, int n) {
    int matches = 0;
    for (const WindowKeyEventEntry& record : records) {
        if (!windowMatches(record, windowCaption, windowClass)) continue;
        if (matches++ == n) return record.keyEvent;
    }
    KeyEventEntry none;
    none.method = KEYEVENT_METHOD_NO_MATCH;
    return none;
}

WindowKeyEventEntry findWindowKeyEventEntry(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption) {
    return findWindowKeyEventEntry(records, windowCaption, TextView());
}

WindowKeyEventEntry findWindowKeyEventEntry(const std::vector<WindowKeyEventEntry>& records, TextView windowCaption,
                                            TextView windowClass) {
    for (const WindowKeyEventEntry& record : records)
        if (windowMatches(record, windowCaption, windowClass)) return record;
    WindowKeyEventEntry none;
    none.captionMatchCondition = CAPTION_NO_MATCH;
    return none;
}

bool copyLimitAccepts(std::int32_t copyLimit, std::size_t textLength) {
    if (copyLimit < 0) return true;
    // A limit of 2 accepts up to 2048 units, and 0 accepts only an empty text.
    return textLength <= static_cast<std::size_t>(copyLimit) * 1024u;
}

}  // namespace v3
