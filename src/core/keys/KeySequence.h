#pragma once
// A key chord as key-press macros and the "beforkey" and "afterkey" options write it:
// key names separated by ",", then an optional repeat count and an optional delay in
// milliseconds, separated by ";" (for example "CTRL,V;3;100").
#include <cstddef>
#include <vector>

#include "base/Text.h"

namespace v3 {

inline constexpr std::size_t KEY_SEQUENCE_MAX_KEYS = 16;
inline constexpr int KEY_SEQUENCE_MAX_REPEAT = 256;
inline constexpr int KEY_SEQUENCE_MAX_DELAY_MS = 10000;
inline constexpr std::size_t KEY_SEQUENCE_MAX_FIELD = 255;

struct KeySequence {
    std::vector<Text> keyNames;  // at most 16, none empty, in the order written
    int repeatCount = 1;         // at most 256; 0 or less presses nothing
    int delayMs = 0;             // 0 to 10,000, waited after the keys are released

    friend bool operator==(const KeySequence&, const KeySequence&) = default;
};

// A run of ";" counts as one separator; a carriage return, a line feed or character 0x1A
// ends the chord, and each field keeps at most 255 characters. Names are split at ","
// and the first empty name ends the list.
KeySequence parseKeySequence(TextView text);

}  // namespace v3
