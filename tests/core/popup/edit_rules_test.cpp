/*
 * Checks the rules behind the edit dialog on plain entries, with no window and no tree. Each row
 * of the first two tests builds its own DataEntry and EditFields, lets applyEditFields write one
 * into the other and compares what the entry then holds. The last test goes the opposite way, from
 * a stored entry or a template list to the choices offered.
 */
#include "core/popup/EditRules.h"

#include <gtest/gtest.h>

#include "core/data/DataEntry.h"

namespace v3 {
namespace {

TEST(EditRulesTest, OkNamesTheItemOrRefuses) {
    struct Case {
        const char* what;
        int mode;
        Text name;
        Text data;
        EditRefusal refusal;
        Text title;  // the entry's title afterwards
    };
    // A new item without a name takes one from its data: the leading spaces go and the newline and
    // tab become one space. An existing item without a name is refused even when it has data.
    const std::vector<Case> cases{
        {"name from the data", EDIT_NEW, u"", u"  first\n\tsecond", EditRefusal::None, u"first second"},
        {"name and empty data", EDIT_NEW, u"n", u"", EditRefusal::None, u"n"},
        {"both empty", EDIT_NEW, u"", u"", EditRefusal::BothEmpty, u"old"},
        {"name cleared", EDIT_EXISTING, u"", u"data", EditRefusal::NameEmpty, u"old"},
        {"name kept as typed", EDIT_EXISTING, u"  spaced ", u"", EditRefusal::None, u"  spaced "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataEntry entry;
        entry.title = u"old";
        entry.data = u"old data";
        EditFields fields;
        fields.name = c.name;
        fields.data = c.data;
        EXPECT_EQ(applyEditFields(entry, c.mode, fields), c.refusal);
        EXPECT_EQ(entry.title, c.title);
        // A refusal must change nothing, so the old data has to survive along with the old title.
        EXPECT_EQ(entry.data, c.refusal == EditRefusal::None ? c.data : Text(u"old data"));
    }
}

TEST(EditRulesTest, KindAndIconFollowTheChoices) {
    struct Case {
        std::uint8_t kind;
        int kindChoice;
        int iconChoice;
        Text data;
        std::uint8_t wantKind;
        std::int8_t wantIcon;
    };
    // An explicit icon choice is the icon plus one, so ICON_KEYPRESS + 1 stores ICON_KEYPRESS
    // whatever the data says. For a folder, kind choice 1 means history, and the expanded bit
    // survives the change.
    const std::vector<Case> cases{
        {KIND_PERMANENT, 1, ICON_CHOICE_AUTO, u"<vrilo2MACRO>$CLIP", KIND_ONETIME, ICON_CLIPBOARD},
        {KIND_PERMANENT, 0, ICON_CHOICE_AUTO, u"plain", KIND_PERMANENT, -1},
        {KIND_PERMANENT, 0, -1, u"<vrilo2MACRO>$SEL", KIND_PERMANENT, ICON_SELECTION},  // nothing selected: automatic
        {KIND_ONETIME, 0, ICON_KEYPRESS + 1, u"$SEL", KIND_PERMANENT, ICON_KEYPRESS},
        {KIND_FOLDER | KIND_EXPANDED, 1, ICON_CHOICE_AUTO, u"", KIND_HISTORY | KIND_EXPANDED, 0},
        {KIND_HISTORY, 0, ICON_CHOICE_AUTO, u"", KIND_FOLDER, 0},
    };
    for (const Case& c : cases) {
        DataEntry entry;
        entry.kind = c.kind;
        EditFields fields{c.data, u"name", u"", c.kindChoice, c.iconChoice};
        ASSERT_EQ(applyEditFields(entry, EDIT_EXISTING, fields), EditRefusal::None);
        EXPECT_EQ(entry.kind, c.wantKind) << toUtf8(c.data);
        EXPECT_EQ(entry.icon, c.wantIcon) << toUtf8(c.data);
    }
}

TEST(EditRulesTest, ListsShowWhatFitsTheRecord) {
    DataEntry automatic;
    automatic.icon = -1;
    EXPECT_EQ(iconChoiceOf(automatic, EDIT_EXISTING), ICON_CHOICE_AUTO);
    DataEntry dated;
    dated.icon = ICON_DATETIME;
    EXPECT_EQ(iconChoiceOf(dated, EDIT_EXISTING), ICON_DATETIME + 1);
    EXPECT_EQ(iconChoiceOf(dated, EDIT_NEW), ICON_CHOICE_AUTO);

    const std::vector<SnippetEntry> templates{{KIND_PERMANENT, u"data", u""},
                                              {KIND_FOLDER | KIND_HISTORY, u"folders", u""},
                                              {KIND_ONETIME, u"one-time", u""},
                                              {KIND_HISTORY, u"history", u""}};
    EXPECT_EQ(snippetChoices(templates), (std::vector<std::size_t>{0, 2}));
    // For a new item the kind argument has no effect: a folder kind still gives the data
    // templates.
    EXPECT_EQ(optionChoices(templates, EDIT_NEW, KIND_FOLDER), (std::vector<std::size_t>{0, 2}));
    // The results are positions in the template list. Template 1 carries both folder bits, so it
    // is offered for either kind.
    EXPECT_EQ(optionChoices(templates, EDIT_EXISTING, KIND_HISTORY), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(optionChoices(templates, EDIT_EXISTING, KIND_FOLDER), (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace v3
