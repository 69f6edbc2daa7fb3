/*
 * Checks how the clipboard class decides from the registered formats whether content is private. A
 * mark such as the viewer-ignore format counts by its presence, a permission format by its number,
 * where 0 refuses. One refusal outweighs a permission granted elsewhere.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "core/app/ClipBoard.h"
#include "core/config/Init.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

using Formats = std::map<Text, std::optional<std::uint32_t>>;

// An empty optional in formats stands for a format that is present but holds no number.
struct PrivateCase {
    const char* what;
    Formats formats;
    bool isPrivate;
};

TEST(PrivateClipboardTest, MarksOfPasswordManagersKeepTheContentOut) {
    const std::vector<PrivateCase> cases = {
        {"no mark", {}, false},
        {"excluded from monitoring", {{u"ExcludeClipboardContentFromMonitorProcessing", {}}}, true},
        {"viewer ignore", {{u"Clipboard Viewer Ignore", {}}}, true},
        {"history refused", {{u"CanIncludeInClipboardHistory", 0}}, true},
        {"cloud refused", {{u"CanUploadToCloudClipboard", 0}}, true},
        {"both allowed", {{u"CanIncludeInClipboardHistory", 1}, {u"CanUploadToCloudClipboard", 1}}, false},
        {"one allowed, one refused", {{u"CanIncludeInClipboardHistory", 1}, {u"CanUploadToCloudClipboard", 0}}, true},
        {"permission that is no number", {{u"CanIncludeInClipboardHistory", {}}}, false},
        {"another program's format", {{u"HTML Format", {}}}, false},
    };
    for (const PrivateCase& c : cases) {
        test::FakePlatform platform;
        CInit init;
        CClipBoard clipBoard(platform, init);
        // Set after the clipboard object exists, so the answer must come from a fresh look at call
        // time.
        platform.clipboardFake.registeredFormats = c.formats;
        EXPECT_EQ(clipBoard.isContentPrivate(), c.isPrivate) << c.what;
        // Whatever the answer, the clipboard must not stay open, or other programs could not use
        // it.
        EXPECT_FALSE(platform.clipboardFake.isOpen) << c.what;
    }
}

TEST(PrivateClipboardTest, APermissionThatCannotBeReadCountsAsRefused) {
    test::FakePlatform platform;
    CInit init;
    init.clipboardRetryTimes = 1;
    CClipBoard clipBoard(platform, init);
    // The value 1 is accepted in the table above, so the refusal here comes from the failing open
    // alone.
    platform.clipboardFake.registeredFormats = {{u"CanIncludeInClipboardHistory", 1}};
    platform.clipboardFake.failingOpens = -1;
    EXPECT_TRUE(clipBoard.isContentPrivate());
}

}  // namespace
}  // namespace v3
