// Key-press macros in the application: pieces pasted into the target, chords sent, with
// the "beforkey" and "afterkey" chords of the item's nearest setting.
#include <cstdio>

#include "PasteFixture.h"

namespace v3::test {
namespace {

// These tests call the macro step directly, with no popup involved, and compare what the fakes
// wrote to the shared journal.
class KeyMacroPasteTest : public PasteTest {
protected:
    // The journal without releases and scan codes: "clip <text>" and "down <vk>".
    std::vector<std::string> pressesAndPastes() const {
        std::vector<std::string> lines;
        for (const std::string& entry : journal.entries) {
            unsigned vk = 0, scan = 0, flags = 0;
            // All three hex numbers must be read for an entry to count as a key event; other
            // entries, such as "clip a", are kept as they stand.
            if (std::sscanf(entry.c_str(), "key %x %x %x", &vk, &scan, &flags) == 3) {
                if (!(flags & KEY_FLAG_UP)) {
                    char line[16];
                    std::snprintf(line, sizeof line, "down %02x", vk);
                    lines.push_back(line);
                }
            } else {
                lines.push_back(entry);
            }
        }
        return lines;
    }
    // The item is only the starting point for the option lookup; the text to paste comes from the
    // first argument.
    void play(const Text& text, TreeItem item) {
        app.paste().processKeyMacros(MarkedText(text), app.paste().currentKeyEvent(), kTargetEdit, item);
    }
};

// Clipboard first, then Ctrl (11) and V (56): the paste chord takes whatever the clipboard holds
// at that moment.
const std::vector<std::string> kPasteA = {"clip a", "down 11", "down 56"};
const std::vector<std::string> kPasteB = {"clip b", "down 11", "down 56"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(KeyMacroPasteTest, ChordsOfTheNearestSettingGoAroundThePieces) {
    const TreeItem outer = addItem(nullptr, u"outer", u"", KIND_FOLDER, u"beforkey=HOME\nafterkey=END");
    const TreeItem item = addItem(outer, u"item", u"");
    play(u"a<vriloMACRO_KEY>TAB</vriloMACRO_KEY>b", item);
    // HOME (24) and END (23) frame the whole text once, not each piece; TAB (09) falls between the
    // two pastes.
    EXPECT_EQ(pressesAndPastes(), join({{"down 24"}, kPasteA, {"down 09"}, kPasteB, {"down 23"}}));
}

TEST_F(KeyMacroPasteTest, AnEmptyNearerSettingSendsNothing) {
    const TreeItem outer = addItem(nullptr, u"outer", u"", KIND_FOLDER, u"beforkey=HOME\nafterkey=END");
    // The empty value is still a setting, so it hides the outer HOME. "afterkey" is absent here,
    // so its own lookup goes on to the outer folder and finds END.
    const TreeItem inner = addItem(outer, u"inner", u"", KIND_FOLDER, u"beforkey=");
    const TreeItem item = addItem(inner, u"item", u"");
    play(u"a", item);
    EXPECT_EQ(pressesAndPastes(), join({kPasteA, {"down 23"}}));
}

TEST_F(KeyMacroPasteTest, WithoutAnItemNoOptionIsConsulted) {
    addItem(nullptr, u"outer", u"", KIND_FOLDER, u"beforkey=HOME");
    // HOME is set in the tree, but a null item gives the lookup nowhere to start. With no text
    // around the macro, nothing is pasted either.
    play(u"<vriloMACRO_KEY>TAB</vriloMACRO_KEY>", nullptr);
    EXPECT_EQ(pressesAndPastes(), (std::vector<std::string>{"down 09"}));
}

}  // namespace
}  // namespace v3::test
