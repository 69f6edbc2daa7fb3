/*
 * Walks the expanded text once from front to back, handing plain pieces and key chords to the
 * output in the order they stand.
 */
#include "core/macro/KeyMacros.h"

namespace v3 {

namespace {

constexpr TextView kKeyOpen = u"<vriloMACRO_KEY>";
constexpr TextView kKeyClose = u"</vriloMACRO_KEY>";

}  // namespace

void playKeyMacros(const MarkedText& text, KeyMacroOutput& output) {
    MarkedText work = text;
    work.replaceAll(u"<vrilo2MACRO_KEY>", MarkedText(kKeyOpen));
    work.replaceAll(u"</vrilo2MACRO_KEY>", MarkedText(kKeyClose));

    // In "ab<vriloMACRO_KEY>x</vriloMACRO_KEY>cd" the first turn finds the tag at 2, pastes "ab",
    // sends "x" and moves to 36; the second finds no tag, pastes "cd" and ends. A closing tag
    // without an opening one stays in its piece.
    for (std::size_t position = 0;;) {
        const std::size_t open = work.find(kKeyOpen, position);
        const std::size_t pieceEnd = open == MarkedText::npos ? work.size() : open;
        Text chord;
        std::size_t next = work.size();
        if (open != MarkedText::npos) {
            const std::size_t chordStart = open + kKeyOpen.size();
            const std::size_t close = work.find(kKeyClose, open);
            if (close != MarkedText::npos) {
                chord = work.slice(chordStart, close - chordStart).text();
                next = close + kKeyClose.size();
            } else {
                next = chordStart;  // a lone opening tag is dropped
            }
        }
        const Text piece = work.slice(position, pieceEnd - position).text();
        if (!piece.empty()) output.pasteText(piece);
        if (!chord.empty()) output.sendChord(chord);
        if (open == MarkedText::npos) break;
        position = next;
    }
}

}  // namespace v3
