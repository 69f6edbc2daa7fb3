#pragma once
// Number fields of the settings dialog: a field is taken only when it holds a whole
// number; otherwise its setting keeps its value and the field is named to the user.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Text.h"

namespace v3 {

// Blanks around, an optional sign, decimal digits, within the 32-bit range.
std::optional<std::int32_t> parseWholeNumber(TextView text);

// Collects the fields that did not hold a whole number while a dialog stores its fields.
class WholeNumberFields {
public:
    // Stores the field's number into `setting`, or keeps `setting` and remembers `fieldName`.
    void store(TextView fieldText, std::int32_t& setting, const Text& fieldName);
    const std::vector<Text>& rejected() const { return rejected_; }
    // The names of the rejected fields, one per line, for the message the dialog shows.
    Text rejectedList() const;

private:
    std::vector<Text> rejected_;
};

}  // namespace v3
