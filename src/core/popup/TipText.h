#pragma once
// The popup's tooltip text for one record: name, data, option text and times, each cut
// to a length a tooltip can show.
#include <cstdint>
#include <functional>

#include "base/Text.h"
#include "core/config/SettingChoices.h"

namespace v3 {

struct DataEntry;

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

// The tooltip text for `entry`: name, data, options and times, or only data and
// options; empty when tooltips show nothing.
Text BuildTipText(const DataEntry& entry, TooltipShows mode, const TipLabels& labels,
                  const TipTimeFormatter& formatTime);

// The local date and time as the C library's "%x %X" gives them in the process locale,
// at most 128 characters; empty when formatting fails.
Text formatLocalDateTime(std::int32_t utcSeconds);

}  // namespace v3
