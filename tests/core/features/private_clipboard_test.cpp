/*
 * Checks that clipboard content marked as private is recognised, keeps its marks when written back
 * and stays out of the log. The marks are registered clipboard formats, held by the fake platform
 * as a map from name to an optional number. The first tests use the clipboard class alone; the
 * last one runs a whole paste that has to restore a private text.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "PasteFixture.h"
#include "support/RecordingLog.h"
#include "core/features/ClipBoard.h"
#include "core/config/Init.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

using Formats = std::map<Text, std::optional<std::uint32_t>>;

// A format without a number is present on the clipboard but carries no readable value, which is
// different from a value of 0.
struct PrivateCase {
    const char* what;
    Formats formats;
    bool isPrivate;
};

// For the first two formats presence is enough. The two permissions count by value: 1 allows,
// while 0 or no number refuses, and one refusal outweighs the other's consent.
TEST(PrivateClipboardTest, MarksOfPasswordManagersKeepTheContentOut) {
    const std::vector<PrivateCase> cases = {
        {"no mark", {}, false},
        {"excluded from monitoring", {{u"ExcludeClipboardContentFromMonitorProcessing", {}}}, true},
        {"viewer ignore", {{u"Clipboard Viewer Ignore", {}}}, true},
        {"history refused", {{u"CanIncludeInClipboardHistory", 0}}, true},
        {"cloud refused", {{u"CanUploadToCloudClipboard", 0}}, true},
        {"both allowed", {{u"CanIncludeInClipboardHistory", 1}, {u"CanUploadToCloudClipboard", 1}}, false},
        {"one allowed, one refused", {{u"CanIncludeInClipboardHistory", 1}, {u"CanUploadToCloudClipboard", 0}}, true},
        {"permission that is no number", {{u"CanIncludeInClipboardHistory", {}}}, true},
        {"another program's format", {{u"HTML Format", {}}}, false},
    };
    for (const PrivateCase& c : cases) {
        test::FakePlatform platform;
        CInit init;
        CClipBoard clipBoard(platform, init);
        platform.clipboardFake.registeredFormats = c.formats;
        EXPECT_EQ(clipBoard.isContentPrivate(), c.isPrivate) << c.what;
        // The clipboard must be closed again on every way out, because other programs cannot open
        // it in the meantime.
        EXPECT_FALSE(platform.clipboardFake.isOpen) << c.what;
    }
}

TEST(PrivateClipboardTest, APermissionThatCannotBeReadCountsAsRefused) {
    test::FakePlatform platform;
    CInit init;
    init.clipboardRetryTimes = 1;
    CClipBoard clipBoard(platform, init);
    platform.clipboardFake.registeredFormats = {{u"CanIncludeInClipboardHistory", 1}};
    // The stored value 1 would allow the content, so the expected answer can only come from the
    // failed opening.
    platform.clipboardFake.failingOpens = -1;
    EXPECT_TRUE(clipBoard.isContentPrivate());
}

TEST(PrivateClipboardTest, APrivateTextGoesBackWithEveryMarkAndAPlainOneWithout) {
    test::FakePlatform platform;
    CInit init;
    CClipBoard clipBoard(platform, init);
    ASSERT_TRUE(clipBoard.setClipboardText(u"pw", true));
    EXPECT_EQ(platform.clipboardFake.text, u"pw");
    EXPECT_EQ(platform.clipboardFake.registeredFormats,
              (Formats{{u"ExcludeClipboardContentFromMonitorProcessing", 0}, {u"Clipboard Viewer Ignore", 0},
                       {u"CanIncludeInClipboardHistory", 0}, {u"CanUploadToCloudClipboard", 0}}));
    EXPECT_TRUE(clipBoard.isContentPrivate());
    // The plain write has to drop the four marks of the write before it, or ordinary text would be
    // treated as private from then on.
    ASSERT_TRUE(clipBoard.setClipboardText(u"plain"));
    EXPECT_TRUE(platform.clipboardFake.registeredFormats.empty());
    EXPECT_FALSE(clipBoard.isContentPrivate());
}

// A password manager's text on the clipboard while an item is pasted: the paste puts it
// back protected as it was, and the log never shows it.
class PrivateOldClipboardTest : public test::PasteTest {};


TEST_F(PrivateOldClipboardTest, IsPutBackWithItsMarksAndKeptOutOfTheLog) {
    app.settings().clipboardPutBackAfterPasting = true;
    clipboard().text = u"hunter2";
    clipboard().registeredFormats = {{u"CanIncludeInClipboardHistory", 0}};
    choose(addItem(nullptr, u"t", u"pasted"));
    {
        test::RecordingLog log;
        app.popup().closeTreeWindow(CloseReason::Chosen);
        // This line shows that the recorder really received the log of the paste; without it, the
        // absence of the old text would prove nothing.
        EXPECT_TRUE(log.mentions(u"closeTreeWindow sel:"));
        EXPECT_FALSE(log.mentions(u"hunter2"));
    }
    // The chosen item is written first and the old text last, and the check below needs the marks
    // to have come back with it.
    EXPECT_EQ(clipboard().writes, (std::vector<Text>{u"pasted", u"hunter2"}));
    EXPECT_TRUE(app.clipBoard().isContentPrivate());
}

}  // namespace
}  // namespace v3
