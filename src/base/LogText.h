#pragma once
// How the debug log names a text that someone copied, pasted, selected or stocked, or an
// item's title made from one: by its length and a short tag, never by its characters. The
// tag is keyed with a number drawn afresh in every run, so equal tags within one log show
// the same text, while no tag can be matched against guessed texts.
#include "base/Text.h"

namespace v3 {

// "<12 chars #1a2b3c4d>"; "<empty>" for an empty text.
Text logText(TextView text);

}  // namespace v3
