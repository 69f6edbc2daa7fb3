// Macro expansion on arbitrary texts built from macro fragments: no crash, every library
// freed, and the protection rule holds: texts from the selection and the clipboard never
// launch, load or press anything and come out exactly as they went in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/macro/KeyMacros.h"
#include "core/macro/MacroExpander.h"
#include "support/FakePlatform.h"
#include "vrilo3_plugin.h"
#include "FuzzCheck.h"

namespace {

using v3::Text;

using v3::fuzz::check;

// Each input byte picks a fragment, so that markers meet in every combination.
constexpr std::array<const char16_t*, 32> kFragments = {u"<vriloMACRO>",
                                                        u"</vriloMACRO>",
                                                        u"<vrilo2MACRO>",
                                                        u"</vrilo2MACRO>",
                                                        u"$SHELL<",
                                                        u">$SHELL",
                                                        u"$RELATE<",
                                                        u">$RELATE",
                                                        u"$PLUG-IN<",
                                                        u">$PLUG-IN",
                                                        u"$SEL",
                                                        u"$CLIP",
                                                        u"@v3m$@",
                                                        u"@v3mO@",
                                                        u"<vriloMACRO_KEY>",
                                                        u"</vriloMACRO_KEY>",
                                                        u"$Y",
                                                        u"$MM",
                                                        u"$ddd",
                                                        u"$h",
                                                        u"$ampm",
                                                        u"$",
                                                        u",",
                                                        u"<",
                                                        u">",
                                                        u"O",
                                                        u"p.dll",
                                                        u"SHELL",
                                                        u"x",
                                                        u" ",
                                                        u"\u65E5",
                                                        u"@v3m"};

// Three texts, separated by the byte 0xFF: the item's data, the selection, the clipboard.
std::array<Text, 3> textsOf(const std::uint8_t* data, std::size_t size) {
    std::array<Text, 3> texts;
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Moving past the third text ends the loop, so `part` never indexes out of range and any
        // bytes after a third 0xFF are ignored. Texts without bytes stay empty: 0x0A 0xFF 0x0B
        // gives the item "$SEL", the selection "$CLIP" and an empty clipboard.
        if (data[i] == 0xFF) {
            if (++part == texts.size()) break;
            continue;
        }
        // The remainder maps any other byte to one of the 32 fragments, so 0 and 32 both pick the
        // first. Fragments join without a gap, so bytes 21, 27 and 23 spell "$SHELL<" from three
        // pieces.
        texts[part] += kFragments[data[i] % kFragments.size()];
    }
    return texts;
}

// Keeps pasted pieces in playing order and only counts chords, so a text that plays without key
// presses can be compared whole with `pasted`.
class Collect : public v3::KeyMacroOutput {
public:
    Text pasted;
    int chords = 0;
    void pasteText(const Text& piece) override { pasted += piece; }
    void sendChord(const Text&) override { ++chords; }
};

// Returns its parameter as the plug-in's result, cut to leave room for the closing zero: with a
// `size` of 4, "$SEL" comes back as "$SE". `size` must be at least 1.
void echoPlugin(const Vrilo3Char* parameter, Vrilo3Char* result, std::int32_t size, const Vrilo3PluginEntry*,
                const Vrilo3PluginTarget*) {
    const Text text = parameter;
    const std::size_t count = text.size() < static_cast<std::size_t>(size) ? text.size() : size - 1;
    text.copy(result, count);
    result[count] = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace v3;
    const auto [item, selection, clipboard] = textsOf(data, size);
    test::FakePlatform platform;
    // The key is the folder given to the environment below plus the "p.dll" fragment, so an item
    // can name a library that exists.
    platform.librariesFake.available[u"C:\\V\\p.dll"] = {{"VriloPlugIn", reinterpret_cast<void*>(&echoPlugin)}};
    const MacroEnvironment environment{platform, u"C:\\V\\", nullptr, 1, 2, 0, {}};

    DataEntry entry;
    entry.data = item;
    const MarkedText expanded = expandMacroMarked(environment, entry, selection, clipboard, MACRO_MODE_BUILT_IN);
    // Holds for every input, including items whose blocks are broken off or nested.
    check(platform.librariesFake.openLibraries == 0);

    // Only the item's own markers act.
    const bool itemLaunches = item.find(u"SHELL<") != Text::npos || item.find(u"RELATE<") != Text::npos;
    // The test runs one way: an item with the marker may launch or not, but without one a launch
    // could only come from the inserted texts. Searching the joined item also finds markers made
    // of several fragments.
    if (!itemLaunches) check(platform.processesFake.launches().empty());
    if (item.find(u"PLUG-IN<") == Text::npos) check(platform.librariesFake.loads.empty());
    // The searched text ends both the opening and the closing key tag, so an item without it has
    // no key block of its own, and the whole expansion must be pasted.
    if (item.find(u"MACRO_KEY>") == Text::npos) {
        Collect output;
        playKeyMacros(expanded, output);
        check(output.chords == 0 && output.pasted == expanded.text());
    }

    // Inserted texts come out as they went in.
    entry.data = u"<vriloMACRO>$SEL|$CLIP";
    // A second platform is needed because the item's own markers may have left launches and loads
    // recorded in the first.
    test::FakePlatform quiet;
    const MacroEnvironment plain{quiet, u"C:\\V\\", nullptr, 1, 2, 0, {}};
    const MarkedText inserted = expandMacroMarked(plain, entry, selection, clipboard, MACRO_MODE_BUILT_IN);
    // Inserted text must not be expanded again: the selection "$CLIP" with the clipboard "x" has
    // to give "$CLIP|x", not "x|x".
    check(inserted.text() == selection + u"|" + clipboard);
    // No condition is needed here, as this fixed item holds no launching or loading marker.
    check(quiet.processesFake.launches().empty() && quiet.librariesFake.loads.empty());
    Collect output;
    playKeyMacros(inserted, output);
    // Even a complete key block within the selection or clipboard must arrive as pasted text, with
    // no chord sent.
    check(output.chords == 0 && output.pasted == inserted.text());
    return 0;
}
