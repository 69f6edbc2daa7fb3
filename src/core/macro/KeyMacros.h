#pragma once
// Key-press blocks: the expanded text is cut at "<vriloMACRO_KEY>" ... "</vriloMACRO_KEY>";
// the plain pieces are pasted and the chords between them sent, in text order.
#include "base/Text.h"

namespace v3 {

class KeyMacroOutput {
public:
    virtual ~KeyMacroOutput() = default;
    virtual void pasteText(const Text& piece) = 0;
    virtual void sendChord(const Text& chord) = 0;
};

// Pastes the pieces and sends the chords of `text` (old tags converted, a lone opening
// tag dropped, empty pieces and chords skipped).
void playKeyMacros(TextView text, KeyMacroOutput& output);

}  // namespace v3
