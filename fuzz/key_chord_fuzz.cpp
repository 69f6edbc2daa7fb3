// Key chords of key-press blocks and the "beforkey"/"afterkey" options on arbitrary texts:
// no crash, and the limits hold (16 keys, none empty, 256 repeats, 10,000 ms, fields of 255
// characters), and every name gives a virtual-key code of one byte.
#include <cstddef>
#include <cstdint>

#include "core/keys/KeyNames.h"
#include "core/keys/KeySequence.h"
#include "support/FakeInput.h"
#include "FuzzCheck.h"

using v3::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pairs of bytes are UTF-16 units, so separators, line ends and any character appear.
    v3::Text text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

    const v3::KeySequence sequence = v3::parseKeySequence(text);
    check(sequence.keyNames.size() <= v3::KEY_SEQUENCE_MAX_KEYS);
    check(sequence.repeatCount <= v3::KEY_SEQUENCE_MAX_REPEAT);
    check(sequence.delayMs >= 0 && sequence.delayMs <= v3::KEY_SEQUENCE_MAX_DELAY_MS);

    static const v3::KeyNames names;
    v3::test::FakeInput input;
    for (const v3::Text& name : sequence.keyNames) {
        check(!name.empty() && name.size() <= v3::KEY_SEQUENCE_MAX_FIELD);
        for (const bool characterMode : {false, true}) {
            const int code = names.keyNameToCode(name, characterMode, input, 0);
            check(code >= 0 && code <= 0xFF);
        }
    }
    return 0;
}
