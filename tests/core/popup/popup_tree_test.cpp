#include "core/popup/PopupTree.h"

#include <gtest/gtest.h>

#include "PopupTreeFixture.h"

namespace v3 {
namespace {

using PopupTreeTest = test::PopupTreeFixture;

TEST_F(PopupTreeTest, SpaceWalksTheVisibleItemsAndWrapsAround) {
    EXPECT_EQ(label(nextVisibleWrapping(control, at(u"a"))), u"b");
    EXPECT_EQ(label(nextVisibleWrapping(control, at(u"F2"))), u"F1");  // d is hidden: F2 is last
    EXPECT_EQ(label(previousVisibleWrapping(control, at(u"F1"))), u"F2");
    EXPECT_EQ(label(previousVisibleWrapping(control, at(u"c"))), u"b");
}

TEST_F(PopupTreeTest, MarkStepFolderJumpsAndCollapsingToTheTop) {
    EXPECT_EQ(label(itemAfterMark(control, at(u"b"), false)), u"c");   // no next sibling: next visible
    EXPECT_EQ(label(itemAfterMark(control, at(u"F1"), false)), u"c");  // the next sibling, over the children
    EXPECT_EQ(label(itemAfterMark(control, at(u"F1"), true)), u"(none)");
    EXPECT_EQ(label(visibleFolderFrom(control, at(u"a"), true)), u"F2");
    EXPECT_EQ(label(visibleFolderFrom(control, at(u"c"), false)), u"F1");
    EXPECT_EQ(label(visibleFolderFrom(control, at(u"F2"), true)), u"(none)");
    EXPECT_EQ(label(collapseAncestors(control, at(u"b"))), u"F1");
    EXPECT_FALSE(control.isExpanded(at(u"F1")));
}

TEST_F(PopupTreeTest, EachPopupStartsFromTheFirstItemUnlessTheSelectionIsKept) {
    const auto inView = [](TreeItem) { return false; };
    control.selectItem(at(u"b"));
    // Without keeping the selection, the popup forgets b, closes its folder and starts at the
    // first item.
    preparePopupTree(tree, false, false, nullptr, inView);
    EXPECT_EQ(label(control.selectedItem()), u"F1");
    EXPECT_FALSE(control.isExpanded(at(u"F1")));

    control.selectItem(at(u"b"));
    preparePopupTree(tree, true, false, at(u"F2"), inView);
    EXPECT_EQ(label(control.selectedItem()), u"b");  // folders collapsed, yet the item stays selected
    // The folder passed in is opened after the others were closed, or it would end up closed too.
    EXPECT_TRUE(control.isExpanded(at(u"F2")));
}

TEST(PopupLookTest, OpacityAndBorder) {
    // From 100 percent upward there is no alpha value at all, which differs from an alpha of 255.
    EXPECT_FALSE(opacityAlpha(100).has_value());
    EXPECT_FALSE(opacityAlpha(150).has_value());
    // 50 * 255 / 100 is 127.5, and the fraction is dropped.
    EXPECT_EQ(opacityAlpha(50), 127);
    const auto lines = borderLines(Rect{0, 0, 200, 300});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], (BorderLine{BORDER_DARK, {1, 299}, {199, 299}, {199, 0}}));
    EXPECT_EQ(lines[3], (BorderLine{BORDER_LIGHT, {0, 299}, {0, 0}, {200, 0}}));
    // The innermost line is inset by 2: x runs from 2 to 200 - 2 = 198, and y starts at 300 - 1 -
    // 2 = 297.
    EXPECT_EQ(lines[5], (BorderLine{BORDER_DARK, {2, 297}, {2, 2}, {198, 2}}));
}

}  // namespace
}  // namespace v3
