/*
 * Checks what each key does in the popup, given the modifiers and the state of the window. The
 * handler works in two ways: it changes selection, marks and open folders on the tree directly,
 * and it returns an action for what the window must do itself, such as pasting or opening the
 * menu. With the action come two flags, whether the key is used up and whether it ends selecting
 * by typing. A large table covers the single keys; the other tests follow effects that take
 * several keys.
 */
#include "core/popup/PopupKeys.h"

#include <gtest/gtest.h>

#include "PopupTreeFixture.h"
#include "core/features/Messages.h"

namespace v3 {
namespace {

using Action = PopupKeyAction;

using PopupKeysTest = test::PopupTreeFixture;

// Each value is a bit of its own, so a row can combine states, as in kShift | kBusy; the loop
// below takes them apart again.
enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kBusy = 4, kDragging = 8, kChecks = 16, kPending = 32 };

TEST_F(PopupKeysTest, KeyboardTable) {
    struct Case {
        int key;
        unsigned state;
        const char16_t* selected;  // null: nothing selected
        // In this order: the action for the window, whether the key is eaten, and whether it stops
        // the typing. A key that is not eaten goes on to the tree control.
        PopupKeyResult expected;
        const char16_t* selectedAfter;
    };
    // With F1 open and F2 closed the visible order is F1, a, b, c, F2. Space on F2 therefore wraps
    // to F1 and never reaches d, while Ctrl+Space on F1 marks its contents too and steps past them
    // to c.
    const Case cases[] = {
        // Esc cancels unless a label edit owns it; during a drag it ends the drag.
        {vk::kEscape, kNone, u"a", {Action::Cancel, true, false}, u"a"},
        {vk::kEscape, kBusy, u"a", {Action::None, false, false}, u"a"},
        {vk::kEscape, kDragging, u"a", {Action::AbandonDrag, true, false}, u"a"},
        // Enter chooses data, toggles folders, a marked folder is chosen while boxes show.
        {vk::kReturn, kNone, u"c", {Action::Choose, true, true}, u"c"},
        {vk::kReturn, kNone, u"F1", {Action::None, true, true}, u"F1"},
        {vk::kReturn, kChecks, u"F1", {Action::None, true, true}, u"F1"},
        {vk::kReturn, kBusy, u"c", {Action::EndLabelEdit, true, false}, u"c"},
        {vk::kReturn, kDragging, u"c", {Action::None, false, false}, u"c"},
        {vk::kReturn, kNone, nullptr, {Action::None, false, true}, nullptr},
        // Space steps through the visible items, with wrapping; Ctrl+Space marks and steps.
        {vk::kSpace, kNone, u"a", {Action::None, true, true}, u"b"},
        {vk::kSpace, kNone, u"F2", {Action::None, true, true}, u"F1"},
        {vk::kSpace, kShift, u"F1", {Action::None, true, true}, u"F2"},
        {vk::kSpace, kCtrl, u"F1", {Action::None, true, true}, u"c"},
        {vk::kSpace, kNone, nullptr, {Action::ScrollToTop, true, true}, nullptr},
        {vk::kSpace, kBusy, u"a", {Action::None, false, false}, u"a"},
        // Shift+Down / Shift+Up go to folders; without one below, the tree has the key.
        {vk::kDown, kShift, u"a", {Action::None, true, true}, u"F2"},
        {vk::kDown, kShift, u"F2", {Action::None, false, true}, u"F2"},
        {vk::kUp, kShift, u"c", {Action::None, true, true}, u"F1"},
        {vk::kUp, kShift | kBusy, u"c", {Action::None, false, false}, u"c"},
        {vk::kDown, kBusy, u"c", {Action::None, false, true}, u"c"},
        {vk::kUp, kNone, u"c", {Action::None, false, true}, u"c"},
        // Shift+Left closes the ancestors up to the top.
        {vk::kLeft, kShift, u"b", {Action::None, false, true}, u"F1"},
        {vk::kLeft, kBusy | kShift, u"b", {Action::None, false, false}, u"b"},
        // Keys that hand their work to the window.
        {vk::kDelete, kNone, u"c", {Action::Delete, false, true}, u"c"},
        {vk::kDelete, kBusy, u"c", {Action::None, false, false}, u"c"},
        {vk::kF1, kNone, u"c", {Action::PointAtSelection, false, false}, u"c"},
        {vk::kF1, kNone, nullptr, {Action::None, false, false}, nullptr},
        {vk::kF2, kNone, u"c", {Action::EditLabel, false, true}, u"c"},
        {vk::kF2, kNone, nullptr, {Action::None, false, true}, nullptr},
        {vk::kF2, kDragging, u"c", {Action::None, false, false}, u"c"},
        {vk::kApps, kNone, u"c", {Action::ContextMenu, true, false}, u"c"},
        {vk::kApps, kPending, u"c", {Action::None, true, false}, u"c"},
        {vk::kTab, kNone, u"c", {Action::None, true, false}, u"c"},
        {vk::kTab, kBusy, u"c", {Action::None, false, false}, u"c"},
        {'F', kCtrl, u"c", {Action::OpenFind, true, false}, u"c"},
        {'F', kCtrl | kBusy, u"c", {Action::None, false, false}, u"c"},
        {vk::kF3, kNone, u"c", {Action::FindNext, false, false}, u"c"},
        {vk::kF3, kShift, u"c", {Action::FindPrevious, false, false}, u"c"},
        {vk::kF3, kDragging, u"c", {Action::None, false, false}, u"c"},
        // Any other key selects by typing, unless a label edit or a drag has it.
        {'F', kNone, u"c", {Action::TypeToSelect, false, false}, u"c"},
        {'X', kNone, u"c", {Action::TypeToSelect, false, false}, u"c"},
        {'X', kBusy, u"c", {Action::None, false, false}, u"c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " state " << c.state << " on "
                                        << toUtf8(c.selected ? c.selected : u"(none)"));
        // Rows leave traces: Tab and Ctrl+Space set marks, Enter and Shift+Left can close F1.
        // Without this reset and the expanding below, a result would depend on the rows before it.
        tree.forgetMarks();
        control.expand(at(u"F1"), true);
        // A row without a title gives a null item, which clears the selection left by the previous
        // row.
        control.selectItem(at(c.selected));
        // The fields are filled by position and all are bool, so a change of their order in the
        // struct would still compile and quietly test the wrong state.
        const PopupKeyContext context{(c.state & kShift) != 0,    (c.state & kCtrl) != 0,   (c.state & kBusy) != 0,
                                      (c.state & kDragging) != 0, (c.state & kChecks) != 0, (c.state & kPending) != 0};
        const PopupKeyResult got = onPopupKey(c.key, context, &tree, control);
        // Compared as numbers so that a failure prints readable values for the two actions.
        EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.expected.action));
        EXPECT_EQ(got.eaten, c.expected.eaten);
        EXPECT_EQ(got.stopsTyping, c.expected.stopsTyping);
        // Labels are compared instead of handles: a failure then names the item, and no selection
        // on both sides counts as equal.
        EXPECT_EQ(label(control.selectedItem()), label(at(c.selectedAfter)));
    }
}

// The same key toggles: the first Enter opens the closed F2, the second closes it. Both the
// selection and the folder's state carry over between the calls.
TEST_F(PopupKeysTest, EnterOpensAndClosesAFolder) {
    control.selectItem(at(u"F2"));
    onPopupKey(vk::kReturn, {}, &tree, control);
    EXPECT_TRUE(control.isExpanded(at(u"F2")));
    onPopupKey(vk::kReturn, {}, &tree, control);
    EXPECT_FALSE(control.isExpanded(at(u"F2")));
}

TEST_F(PopupKeysTest, MarksFollowTabAndCtrlSpaceAndAMarkedFolderIsChosen) {
    control.selectItem(at(u"c"));
    onPopupKey(vk::kTab, {}, &tree, control);
    EXPECT_EQ(tree.markedItems(), std::vector<TreeItem>{at(u"c")});
    // Tab toggles the mark and leaves the selection on c, so the second press takes the mark off
    // again.
    onPopupKey(vk::kTab, {}, &tree, control);
    EXPECT_TRUE(tree.markedItems().empty());

    control.selectItem(at(u"F1"));
    PopupKeyContext markAndStep;
    markAndStep.control = true;
    onPopupKey(vk::kSpace, markAndStep, &tree, control);
    // Marking a folder marks the items in it as well, and the list gives them in tree order.
    EXPECT_EQ(tree.markedItems(), (std::vector<TreeItem>{at(u"F1"), at(u"a"), at(u"b")}));  // with its items

    PopupKeyContext withBoxes;
    withBoxes.checkBoxes = true;
    // Ctrl+Space has moved the selection on to c, so F1 must be selected again before Enter.
    control.selectItem(at(u"F1"));
    // A precondition for the next check: Enter on a folder without a mark would only toggle it,
    // even while the boxes show, as the table has it.
    ASSERT_TRUE(control.isChecked(at(u"F1")));
    EXPECT_EQ(onPopupKey(vk::kReturn, withBoxes, &tree, control).action, Action::Choose);
}

}  // namespace
}  // namespace v3
