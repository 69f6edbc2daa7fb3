// An item from another file asks before it starts, opens or loads anything, and keeps
// the answer "Run always for this item"; the user's own items run as they always have.
#include <gtest/gtest.h>

#include "base/ResourceIds.h"
#include "core/data/LaunchConsent.h"
#include "core/features/PasteFixture.h"
#include "core/popup/EditRules.h"

namespace v3::test {
namespace {

constexpr char16_t kStartsTwo[] = u"<vriloMACRO>$SHELL<calc>$SHELL$SHELL<notepad>$SHELL</vriloMACRO>";

class LaunchConsentTest : public PasteTest {
protected:
    LaunchConsentTest() {
        app.attachLaunchConsent(&consent);
        platform.systemFake.strings[IDS_CONSENT_SHELL] = u"start %s";
    }
    DataEntry& recordOf(TreeItem item) { return *app.data().tree()->entryOf(item); }
    // One paste of the item's text, as the popup and the folder hotkeys make it.
    void run(TreeItem item) { app.paste().expandMacroMarked(recordOf(item), {}, {}, MACRO_MODE_BUILT_IN); }
    std::vector<Text> started() const {
        std::vector<Text> lines;
        for (const auto& call : platform.processesFake.launches()) lines.push_back(call.argument);
        return lines;
    }

    FakeLaunchConsent consent;
};

TEST_F(LaunchConsentTest, AnItemFromAnotherFileShowsEachCommandAndAsksUntilAgreedForGood) {
    const TreeItem item = addItem(nullptr, u"Greeting A", kStartsTwo, KIND_PERMANENT, u"launch=ask\r\ncount=1");

    consent.answers = {LaunchConsent::Cancel};
    run(item);
    EXPECT_EQ(consent.asked, std::vector<Text>{u"start calc"}) << "after Cancel nothing more is asked";
    EXPECT_TRUE(started().empty());

    consent.asked.clear();
    consent.answers = {LaunchConsent::Run, LaunchConsent::Run};
    run(item);
    EXPECT_EQ(consent.asked, (std::vector<Text>{u"start calc", u"start notepad"}));
    EXPECT_EQ(started(), (std::vector<Text>{u"calc", u"notepad"}));
    EXPECT_TRUE(asksBeforeLaunch(recordOf(item))) << "Run is for this time";

    consent.asked.clear();
    consent.answers = {LaunchConsent::RunAlways};
    const ChangeCount::Stamp beforeAlways = app.data().recordChanges().stamp();
    run(item);
    EXPECT_EQ(consent.asked, std::vector<Text>{u"start calc"});
    EXPECT_EQ(recordOf(item).options, u"count=1");
    EXPECT_TRUE(app.data().recordChanges().changedSince(beforeAlways)) << "the answer is saved with the next save";

    consent.asked.clear();
    platform.processesFake.calls.clear();
    run(item);
    EXPECT_TRUE(consent.asked.empty());
    EXPECT_EQ(started(), (std::vector<Text>{u"calc", u"notepad"}));
}

TEST_F(LaunchConsentTest, TheUsersOwnItemsRunUnasked) {
    // Made here, and an item from another file that the user then edited and kept.
    const TreeItem own = addItem(nullptr, u"mine", kStartsTwo);
    DataEntry edited = recordOf(addItem(nullptr, u"theirs", kStartsTwo, KIND_PERMANENT, u"launch=ask"));
    EditFields fields{edited.data, edited.title, edited.options.get()};
    ASSERT_EQ(applyEditFields(edited, EDIT_EXISTING, fields), EditRefusal::None);
    EXPECT_FALSE(asksBeforeLaunch(edited));
    const TreeItem editedItem = addItem(nullptr, edited.title, edited.data, edited.kind, edited.options.get());

    run(own);
    run(editedItem);
    EXPECT_TRUE(consent.asked.empty());
    EXPECT_EQ(started().size(), 4u);

    // With no way to ask, nothing that must ask starts.
    platform.processesFake.calls.clear();
    app.attachLaunchConsent(nullptr);
    run(addItem(nullptr, u"other", kStartsTwo, KIND_PERMANENT, u"launch=ask"));
    EXPECT_TRUE(started().empty());
}

TEST_F(LaunchConsentTest, APastedItemAsksWithTheTargetGivenTheFocusBack) {
    const TreeItem item = addItem(nullptr, u"Greeting A", u"Hi<vriloMACRO>$SHELL<calc>$SHELL</vriloMACRO>",
                                  KIND_PERMANENT, u"launch=ask");
    consent.answers = {LaunchConsent::Run};
    choose(item);
    app.popup().closeTreeWindow(CloseReason::Chosen);
    EXPECT_EQ(consent.asked, std::vector<Text>{u"start calc"});
    EXPECT_EQ(started(), std::vector<Text>{u"calc"});
    EXPECT_EQ(windows().foreground, kTarget);
    EXPECT_EQ(app.status().state(), AppState::Idle);
}

}  // namespace
}  // namespace v3::test
