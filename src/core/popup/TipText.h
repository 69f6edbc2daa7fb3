#pragma once
// The popup's tooltip text for one record: name, data, option text and times, each cut
// to a length a tooltip can show.
#include <cstdint>
#include <functional>

#include "base/Text.h"

namespace v3 {

struct DataEntry;

// treeview.tooltip values.
inline constexpr int TOOLTIP_FULL = 0;       // name, data, options, times
inline constexpr int TOOLTIP_DATA_ONLY = 1;  // data and options
inline constexpr int TOOLTIP_NONE = 2;

// The labels, from the string table (English or Japanese).
struct TipLabels {
    Text name = u"Name: ";
    Text options = u"Optional Properties";
    Text created = u"Created: ";
    Text modified = u"Modified: ";
};

// Formats a record time (seconds since 1970 UTC) as local date and time; empty when it
// cannot be formatted.
using TipTimeFormatter = std::function<Text(std::int32_t)>;

// The tooltip text for `entry` in `mode`; empty for TOOLTIP_NONE.
Text BuildTipText(const DataEntry& entry, int mode, const TipLabels& labels, const TipTimeFormatter& formatTime);

// The local date and time as the C library's "%x %X" gives them in the process locale,
// at most 128 characters; empty when formatting fails.
Text formatLocalDateTime(std::int32_t utcSeconds);

}  // namespace v3
