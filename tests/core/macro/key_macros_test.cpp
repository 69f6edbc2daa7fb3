/*
 * Checks how a marked text is played as a run of pastes and key chords. The recording output turns
 * each callback into one line, so a case compares the calls and their order at once. The last test
 * plays the expander's own result, to tell the item's key markers from those in inserted text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/macro/KeyMacros.h"
#include "core/macro/MacroFixture.h"

namespace v3::test {
namespace {

// Both callbacks write to one list, since two lists would lose the order between pastes and
// chords.
class RecordingOutput : public KeyMacroOutput {
public:
    std::vector<std::string> events;
    void pasteText(const Text& piece) override { events.push_back("paste " + toUtf8(piece)); }
    void sendChord(const Text& chord) override { events.push_back("keys " + toUtf8(chord)); }
};

std::vector<std::string> play(const MarkedText& text) {
    RecordingOutput output;
    playKeyMacros(text, output);
    return output.events;
}

struct KeyCase {
    const char16_t* text;
    std::vector<std::string> events;
};

TEST(KeyMacrosTest, PastesPiecesAndSendsChordsInOrder) {
    // An unclosed opening marker is dropped and an empty pair sends nothing, yet both still split
    // the paste in two. A closing marker on its own stays in the text.
    const std::vector<KeyCase> cases = {
        {u"", {}},
        {u"plain text", {"paste plain text"}},
        {u"<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>", {"keys ENTER"}},
        {u"a<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>b", {"paste a", "keys ENTER", "paste b"}},
        {u"a<vriloMACRO_KEY>b", {"paste a", "paste b"}},
        {u"a<vriloMACRO_KEY></vriloMACRO_KEY>b", {"paste a", "paste b"}},
        {u"<vrilo2MACRO_KEY>TAB;2</vrilo2MACRO_KEY>x", {"keys TAB;2", "paste x"}},
        {u"<vriloMACRO_KEY>A</vriloMACRO_KEY><vriloMACRO_KEY>B</vriloMACRO_KEY>", {"keys A", "keys B"}},
        {u"a</vriloMACRO_KEY>b", {"paste a</vriloMACRO_KEY>b"}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(play(MarkedText(c.text)), c.events) << toUtf8(c.text);
}

TEST_F(MacroTest, InsertedTextsPressNoKeys) {
    entry.data = u"1<vriloMACRO>$SEL$CLIP</vriloMACRO><vriloMACRO_KEY>TAB</vriloMACRO_KEY>2";
    // Used as both selection and clipboard. Its markers must be pasted as text, twice, in one
    // piece with the "1" before them; only the item's TAB is sent as keys.
    const Text crafted = u"<vriloMACRO_KEY>WIN,R</vriloMACRO_KEY><vrilo2MACRO_KEY>ENTER</vrilo2MACRO_KEY>";
    const MarkedText expanded = expandMacroMarked(environment(), entry, crafted, crafted, MACRO_MODE_BUILT_IN);
    EXPECT_EQ(play(expanded),
              (std::vector<std::string>{"paste 1" + toUtf8(crafted) + toUtf8(crafted), "keys TAB", "paste 2"}));
}

}  // namespace
}  // namespace v3::test
