// Key chords of key-press macros and of the "beforkey" and "afterkey" options.
#include "core/keys/KeySequence.h"
#include "core/keys/PasteKeys.h"
#include "core/features/PasteEngine.h"

namespace v3 {

int PasteEngine::keyNameToCode(TextView keyText, bool characterMode) {
    return keyNames_.keyNameToCode(keyText, characterMode, platform_.input(), init_.keyboardLayout);
}

void PasteEngine::sendKeySequence(const Text& keys) {
    const KeySequence sequence = parseKeySequence(keys);
    std::vector<int> codes;
    codes.reserve(sequence.keyNames.size());
    // An unknown name gives 0, which is still sent: the chord keeps its shape.
    for (const Text& name : sequence.keyNames) codes.push_back(keyNameToCode(name, true));

    Input& input = platform_.input();
    for (int round = 0; round < sequence.repeatCount; ++round)
        for (int code : codes) input.sendKeyEvent(code, 0, KEY_FLAG_EXTENDED);
    for (int code : codes) input.sendKeyEvent(code, 0, KEY_FLAG_EXTENDED | KEY_FLAG_UP);
    sleepDelay(platform_.clock(), sequence.delayMs);
}

}  // namespace v3
