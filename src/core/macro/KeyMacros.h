#pragma once
// Key-press blocks: the expanded text is cut at "<vriloMACRO_KEY>" ... "</vriloMACRO_KEY>";
// the plain pieces are pasted and the chords between them sent, in text order.
#include "base/Text.h"
#include "core/macro/MarkedText.h"

namespace v3 {

class KeyMacroOutput {
public:
    virtual ~KeyMacroOutput() = default;
    virtual void pasteText(const Text& piece) = 0;
    virtual void sendChord(const Text& chord) = 0;
};

// Pastes the pieces and sends the chords of `text` (old tags converted, a lone opening
// tag dropped, empty pieces and chords skipped). Tags are looked for in the item's own
// characters only: a selection or clipboard text that spells one is pasted as text.
void playKeyMacros(const MarkedText& text, KeyMacroOutput& output);

}  // namespace v3
