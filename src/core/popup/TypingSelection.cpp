/*
 * Each typed character lengthens a prefix, and the tree is searched for it from the current
 * selection, so the selection carries the search position between calls. After a pause the prefix
 * starts empty and the search begins one item further on. The last hit is kept, so that the
 * timer's later question is settled by comparing it with the selection.
 */
#include "core/popup/TypingSelection.h"

#include "base/CaseFold.h"
#include "core/data/Vrilo3Tree.h"
#include "core/popup/ItemSearch.h"

namespace v3 {

TypingSelection::Step TypingSelection::type(CVrilo3Tree& tree, char16_t character, std::uint32_t nowMs,
                                            const TypingSettings& settings) {
    TreeControl& control = tree.control();
    // Unsigned subtraction holds across the wrap: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
    const std::uint32_t elapsed = nowMs - lastTypedTime_;  // wraps as the tick does
    const bool newSequence = !typedBefore_ || elapsed >= settings.finalizePeriodMs;
    lastTypedTime_ = nowMs;
    typedBefore_ = true;
    typingItem_ = control.selectedItem();
    Step step;
    if (newSequence) {
        typedText_.clear();
        if (typingItem_) typingItem_ = tree.getNextItemInOrder(typingItem_);
        step.startTimer = settings.autoPaste || settings.autoExpand;
    }
    typedText_ += settings.caseInsensitive ? foldCase(character) : character;
    // A null start, as when nothing is selected, falls back to the root item.
    if (!typingItem_) typingItem_ = control.rootItem();
    if (!typingItem_) return step;
    typingItem_ = FindByPrefix(tree, typingItem_, typedText_, settings.caseInsensitive);
    if (typingItem_) control.selectItem(typingItem_);
    step.found = typingItem_;
    return step;
}

TreeItem TypingSelection::itemToFinalize(const CVrilo3Tree& tree) const {
    return typingItem_ && typingItem_ == tree.control().selectedItem() ? typingItem_ : TreeItem();
}

}  // namespace v3
