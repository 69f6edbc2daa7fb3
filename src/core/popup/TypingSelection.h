#pragma once
// Select-by-typing in the popup: typed characters select the next item whose name begins
// with them; a pause of the finalize period starts a new sequence, which looks from the
// item after the selection on. After the first character of a sequence the window
// starts its finalize timer when the found item is to be pasted or opened then.
#include <cstdint>

#include "base/Text.h"
#include "platform/TreeControl.h"

namespace v3 {

class CVrilo3Tree;

struct TypingSettings {
    std::uint32_t finalizePeriodMs = 350;
    bool caseInsensitive = true;
    bool autoPaste = false;
    bool autoExpand = false;
};

class TypingSelection {
public:
    struct Step {
        TreeItem found;           // selected; null: the key goes on to the tree
        bool startTimer = false;  // (re)start the finalize timer with the period
    };
    // One typed character at `nowMs` (a wrapping millisecond tick).
    Step type(CVrilo3Tree& tree, char16_t character, std::uint32_t nowMs, const TypingSettings& settings);

    // The item the finalize timer acts on: the last found one while it is still the
    // selection (a deleted or left item is never acted on); null otherwise.
    TreeItem itemToFinalize(const CVrilo3Tree& tree) const;

private:
    std::uint32_t lastTypedTime_ = 0;
    bool typedBefore_ = false;
    Text typedText_;
    TreeItem typingItem_;
};

}  // namespace v3
