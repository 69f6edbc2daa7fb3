#pragma once
// Lower-casing for searches that ignore case: the letters of Latin, Greek and Cyrillic
// and the full-width Latin letters of East Asian text, one UTF-16 unit at a time (no
// letter of these scripts changes length), so positions stay those of the original.
#include "base/Text.h"

namespace v3 {

char16_t foldCase(char16_t c);
// Replaces `out` with the folded `text`; reuses its storage, for loops over many texts.
void foldCaseInto(TextView text, Text& out);
// Appends the folded `text` to `out`.
void appendFolded(TextView text, Text& out);
Text foldCase(TextView text);

}  // namespace v3
