/*
 * Checks that the tree is walked in one circular order, each folder before its contents, and that
 * the searches follow that order from a starting item and wrap around at the ends. A menu-style
 * search splits its keywords, matches them against names or data and selects what it finds. Typing
 * builds a prefix out of single characters and the time between them, so its steps share state and
 * depend on their order. The tests use one small tree whose titles and data overlap just enough to
 * tell a right match from a near one.
 */
#include "core/popup/ItemSearch.h"

#include <gtest/gtest.h>

#include "base/CaseFold.h"
#include "core/data/DataTreeFixture.h"
#include "core/popup/TypingSelection.h"

namespace v3 {
namespace {

// F1 [apple, Banana [berry]], cherry, F2 [date], avocado
class ItemSearchTest : public test::DataTreeTest {
protected:
    // The walk order is F1, apple, Banana, berry, cherry, F2, date, avocado. Cherry's data ends in
    // "ji" and its options begin with "ce", so "jice" is found only when the two are searched as
    // one text.
    ItemSearchTest() {
        load({test::record(KIND_FOLDER, 1, -1, u"F1"), test::record(KIND_PERMANENT, 2, 1, u"apple", u"red fruit"),
              test::record(KIND_FOLDER, 3, 1, u"Banana"), test::record(KIND_PERMANENT, 4, 3, u"berry", u"small"),
              test::record(KIND_PERMANENT, 5, -1, u"cherry", u"sweet ji", u"ce=1\n"),
              test::record(KIND_FOLDER, 6, -1, u"F2"), test::record(KIND_PERMANENT, 7, 6, u"date", u"Dry Fruit"),
              test::record(KIND_PERMANENT, 8, -1, u"avocado", u"green")});
    }
    TreeItem at(const char16_t* title) const { return itemWithTitle(title); }
    Text label(TreeItem item) const { return item ? control.itemText(item) : u"(none)"; }
};

TEST_F(ItemSearchTest, BackwardWalkMirrorsTheForwardOne) {
    EXPECT_EQ(label(tree.getPrevItemInOrder(at(u"apple"))), u"F1");      // first child: its folder
    EXPECT_EQ(label(tree.getPrevItemInOrder(at(u"cherry"))), u"berry");  // the sibling's last descendant
    EXPECT_EQ(label(tree.getPrevItemInOrder(at(u"F1"))), u"avocado");    // first top-level: the last of the walk
    EXPECT_EQ(label(tree.getPrevItemInOrder(nullptr)), u"avocado");
    // The loop ends only because the forward walk wraps: after avocado comes F1 again, and that
    // last step is checked too before the break.
    for (TreeItem item = at(u"F1");;) {  // every step back undoes a step forward
        const TreeItem next = tree.getNextItemInOrder(item);
        EXPECT_EQ(tree.getPrevItemInOrder(next), item) << toUtf8(label(item));
        if ((item = next) == at(u"F1")) break;
    }
    // In an empty tree there is no last item to fall back on, so the walk gives null.
    load({});
    EXPECT_FALSE(tree.getPrevItemInOrder(nullptr));
}

TEST_F(ItemSearchTest, FindsForwardAndBackwardWithWrapAround) {
    struct Case {
        const char16_t* start;  // null: no selection
        bool backward;
        // A set of bits: name and data can be searched together, and 0 searches nothing, so even
        // an empty AND query finds no item.
        int target;
        int logic;
        const char16_t* keywords;
        const char16_t* found;
    };
    // Traced for "an" backward from F1: the walk wraps to avocado, then passes date, F2, cherry
    // and berry, none of which contains "an", and stops at Banana.
    const Case cases[] = {
        {u"apple", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"", u"Banana"},  // AND without keywords: the next item
        {nullptr, false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"", u"F1"},
        {u"apple", false, FIND_TARGET_NAME, FIND_LOGIC_OR, u"", u"(none)"},     // OR without keywords: nothing
        {u"avocado", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"a", u"apple"},  // past the end: from the top
        {u"F1", true, FIND_TARGET_NAME, FIND_LOGIC_AND, u"an", u"Banana"},      // before the top: from the end
        {u"F1", true, FIND_TARGET_NAME, FIND_LOGIC_AND, u"o", u"avocado"},
        {u"apple", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"apple", u"apple"},  // the start itself comes last
        {u"apple", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"APPLE", u"apple"},  // case ignored
        {u"F1", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"a e", u"apple"},
        {u"F1", false, FIND_TARGET_NAME, FIND_LOGIC_OR, u"zz\trr", u"berry"},
        {u"F1", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"zz rr", u"(none)"},
        {u"F1", false, FIND_TARGET_DATA, 2, u"fruit", u"apple"},  // neither AND nor OR: AND
        {u"apple", false, FIND_TARGET_DATA, FIND_LOGIC_AND, u"fruit dry", u"date"},
        {u"F1", false, FIND_TARGET_DATA, FIND_LOGIC_AND, u"jice", u"cherry"},  // across the data and the options
        {u"F1", false, FIND_TARGET_NAME, FIND_LOGIC_AND, u"jice", u"(none)"},
        {u"F1", false, FIND_TARGET_NAME | FIND_TARGET_DATA, FIND_LOGIC_AND, u"green", u"avocado"},
        {u"F1", false, 0, FIND_LOGIC_AND, u"", u"(none)"},
    };
    for (const Case& c : cases) {
        // Drops the selection of the previous case, so the check after the search can't pass on a
        // leftover.
        control.selectItem(nullptr);
        FindQuery query;
        query.target = c.target;
        query.logic = c.logic;
        query.keywords = c.keywords;
        const TreeItem found = SearchItem(tree, c.start ? at(c.start) : TreeItem(), c.backward, query);
        EXPECT_EQ(label(found), c.found) << "from " << (c.start ? toUtf8(c.start) : "-") << " for \""
                                         << toUtf8(c.keywords) << "\"";
        // The search moves the selection to its result itself; the caller has nothing left to
        // select.
        if (found) EXPECT_EQ(control.selectedItem(), found);
    }
}

TEST_F(ItemSearchTest, KeywordsSplitAtWhiteSpaceAndTheLanguagesSeparator) {
    FindQuery query;
    query.keywords = u" Aa\u3000bB\r\n\u3000 c ";
    query.separator = u'\u3000';
    // Keywords come out folded because ignoring case is the query's default, and runs of
    // separators leave no empty keywords.
    EXPECT_EQ(splitKeywords(query), (std::vector<Text>{u"aa", u"bb", u"c"}));
    query.caseInsensitive = false;
    query.separator = u' ';
    // With a plain space as the separator U+3000 is an ordinary character: it stays inside the
    // first keyword and forms the second one by itself.
    EXPECT_EQ(splitKeywords(query), (std::vector<Text>{u"Aa\u3000bB", u"\u3000", u"c"}));
    // Accented, Greek, Cyrillic and full-width letters fold as well, while the multiplication
    // sign, which sits among the Latin capitals in Unicode, must stay as it is.
    EXPECT_EQ(foldCase(u"ÀÉŁΣЖЁＡｚ×"), u"àéłσжёａｚ×");
}

// The last argument makes the comparison ignore case: "ba" finds Banana with it and nothing
// without. An empty prefix matches nothing, unlike an AND search without keywords.
TEST_F(ItemSearchTest, PrefixSearchWrapsFromItsStart) {
    EXPECT_EQ(label(FindByPrefix(tree, at(u"cherry"), u"a", true)), u"avocado");
    EXPECT_EQ(label(FindByPrefix(tree, at(u"avocado"), u"ap", true)), u"apple");
    EXPECT_EQ(label(FindByPrefix(tree, at(u"F1"), u"ba", true)), u"Banana");
    EXPECT_EQ(label(FindByPrefix(tree, at(u"F1"), u"ba", false)), u"(none)");
    EXPECT_EQ(label(FindByPrefix(tree, at(u"F1"), u"", true)), u"(none)");
}

TEST_F(ItemSearchTest, TypingSelectsByPrefixAndAPauseMovesOn) {
    TypingSelection typing;
    TypingSettings settings;
    settings.autoPaste = true;
    control.selectItem(at(u"F1"));
    struct Step {
        char16_t character;
        std::uint32_t now;
        const char16_t* selected;
        bool timer;
    };
    // The gaps decide: 100 after the previous key extends the prefix, 400 or 500 begins a new one.
    // Only the first character of a sequence asks for the timer here.
    const Step steps[] = {
        {u'a', 10000, u"apple", true},     // a new sequence looks after the selection
        {u'v', 10100, u"avocado", false},  // quickly: "av", from apple on
        {u'a', 10500, u"apple", true},     // after a pause: the next item beginning with "a", wrapping
        {u'a', 11000, u"avocado", true},  {u'A', 11100, u"(none)", false},  // "aa" begins no name: the key goes on
    };
    for (const Step& step : steps) {
        const TypingSelection::Step result = typing.type(tree, step.character, step.now, settings);
        EXPECT_EQ(label(result.found), step.selected) << step.now;
        EXPECT_EQ(result.startTimer, step.timer) << step.now;
    }
    EXPECT_FALSE(typing.itemToFinalize(tree));

    // The item found last is handed out for finalizing only while it is still the selected one.
    typing.type(tree, u'c', 20000, settings);
    EXPECT_EQ(typing.itemToFinalize(tree), at(u"cherry"));
    control.selectItem(at(u"date"));  // the user moved on: the timer leaves it alone
    EXPECT_FALSE(typing.itemToFinalize(tree));

    load({});
    EXPECT_FALSE(typing.type(tree, u'a', 30000, settings).found);
}

}  // namespace
}  // namespace v3
