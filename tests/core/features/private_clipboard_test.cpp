/*
 * Runs CClipBoard and the paste path against a fake clipboard and checks what happens to text that
 * carries clipboard formats asking monitors, history or cloud to keep out. The first tests call
 * CClipBoard directly: readContent judges the marks, putBack writes them and takeText reports
 * them. The later ones go through the popup, whose close with CloseReason::Chosen writes the
 * chosen item to the clipboard. What they compare is the fake's state afterwards: the text, the
 * registered formats, the list of writes and the count of opens.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "PasteFixture.h"
#include "support/RecordingLog.h"
#include "core/features/AppClipboard.h"
#include "core/config/Init.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

using Formats = test::FakeClipboard::Formats;

// What putBack is expected to register for a private text. Comparisons are made against the whole
// map, so a missing mark, an additional one or a value other than 0 fails the test.
const Formats kAllMarks = {{u"ExcludeClipboardContentFromMonitorProcessing", 0},
                           {u"Clipboard Viewer Ignore", 0},
                           {u"CanIncludeInClipboardHistory", 0},
                           {u"CanUploadToCloudClipboard", 0}};

struct PrivateCase {
    const char* what;
    Formats formats;
    bool isPrivate;
};

// The marks are judged under the same open that reads the text, and a private text is
// not even read unless a paste asks for it.
TEST(PrivateClipboardTest, MarksOfPasswordManagersKeepTheContentOut) {
    // An empty value stands for a format that is present without a number. Presence alone is
    // enough for the first two names; the two permissions refuse with 0 and allow with 1, and one
    // refusal outweighs the other's consent.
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
        // Both modes must give the same verdict; PrivateText decides merely whether the text of a
        // private content is fetched.
        for (PrivateText privateText : {PrivateText::Leave, PrivateText::Read}) {
            test::FakePlatform platform;
            CInit init;
            CClipBoard clipBoard(platform, init);
            platform.clipboardFake.text = u"content";
            platform.clipboardFake.registeredFormats = c.formats;
            const std::optional<ClipboardContent> content = clipBoard.readContent(privateText);
            ASSERT_TRUE(content.has_value()) << c.what;
            EXPECT_EQ(content->isPrivate, c.isPrivate) << c.what;
            // Only a private content under Leave stays unread: text is then nullopt and textsRead
            // is empty, though the content itself is still returned.
            const bool read = !c.isPrivate || privateText == PrivateText::Read;
            EXPECT_EQ(content->text, read ? std::optional<Text>(u"content") : std::nullopt) << c.what;
            EXPECT_EQ(platform.clipboardFake.textsRead.size(), read ? 1u : 0u) << c.what;
            // One open for marks and text together: with a second one, another program could
            // change the clipboard in between. It has to be closed again on the unread path too.
            EXPECT_EQ(platform.clipboardFake.openAttempts(), 1) << c.what;
            EXPECT_FALSE(platform.clipboardFake.isOpen) << c.what;
        }
    }
}

TEST(PrivateClipboardTest, APrivateTextGoesBackWithEveryMarkAndAPlainOneWithout) {
    test::FakePlatform platform;
    CInit init;
    CClipBoard clipBoard(platform, init);
    clipBoard.putBack({u"pw", true});
    EXPECT_EQ(platform.clipboardFake.text, u"pw");
    EXPECT_EQ(platform.clipboardFake.registeredFormats, kAllMarks);
    const ClipboardText taken = clipBoard.takeText();
    EXPECT_EQ(taken.text, u"pw");
    EXPECT_TRUE(taken.isPrivate);
    clipBoard.putBack({u"plain", false});
    // The plain text must clear the marks of the private one before it, or it would be taken for
    // private in turn.
    EXPECT_TRUE(platform.clipboardFake.registeredFormats.empty());
    EXPECT_FALSE(clipBoard.takeText().isPrivate);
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
        // Lives just around the close, which does the pasting, so the messages examined come from
        // the paste and the putting back.
        test::RecordingLog log;
        app.popup().closeTreeWindow(CloseReason::Chosen);
        EXPECT_TRUE(log.mentions(u"clip:<private>"));
        EXPECT_FALSE(log.mentions(u"hunter2"));
    }
    EXPECT_EQ(clipboard().writes, (std::vector<Text>{u"pasted", u"hunter2"}));
    // The old text came with one mark and goes back with four: what is kept is that it was
    // private, not which formats said so.
    EXPECT_EQ(clipboard().registeredFormats, kAllMarks);
}

// A paste that takes a password manager's text in carries its marks on the clipboard too;
// one that leaves it out does not.
TEST_F(PrivateOldClipboardTest, APasteThatTakesItInIsWrittenMarked) {
    struct Case {
        const char16_t* data;
        const char16_t* pasted;
        bool marked;
    };
    const Case cases[] = {{u"<vriloMACRO>pw: $CLIP", u"pw: hunter2", true}, {u"plain", u"plain", false}};
    for (const Case& c : cases) {
        // Set anew in each round, because the paste of the round before has overwritten both text
        // and marks.
        clipboard().text = u"hunter2";
        clipboard().registeredFormats = {{u"Clipboard Viewer Ignore", {}}};
        app.popup().enterPopupMode();
        choose(addItem(nullptr, u"t", c.data));
        app.popup().closeTreeWindow(CloseReason::Chosen);
        // The last write is the pasted text, so nothing was put back after it and the formats
        // checked next are those of the paste itself.
        EXPECT_EQ(clipboard().writes.back(), c.pasted);
        EXPECT_EQ(clipboard().registeredFormats, c.marked ? kAllMarks : Formats{}) << toUtf8(c.data);
    }
}

}  // namespace
}  // namespace v3
