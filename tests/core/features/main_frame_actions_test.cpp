/*
 * Checks what the notification icon does: the tip text for copied text, the stealth list that
 * keeps some programs' copies unread, and the reaction to clicks and to hovering. The first two
 * tests call the plain functions; the others call the app's handlers and read the tips, menus and
 * popups the fakes recorded.
 */
#include <gtest/gtest.h>

#include "core/features/IconTip.h"
#include "core/features/ResidentFixture.h"

namespace v3 {
namespace {

constexpr unsigned kMouseMove = 0x0200;
constexpr unsigned kLeftDown = 0x0201;
constexpr unsigned kRightUp = 0x0205;

TEST(IconTipTest, FirstSixtyThreeCharactersWithTabsAsBlanks) {
    Text copied(100, u'a');
    copied[10] = u'\t';
    Text expected(63, u'a');
    expected[10] = u' ';
    EXPECT_EQ(clipboardTipText(copied), expected);
    EXPECT_EQ(clipboardTipText(u"short"), u"short");
    // A character outside the basic plane that would be cut in half is left out whole.
    Text astral(62, u'b');
    // The emoji is two UTF-16 units, so the text has 64. A cut at 63 would leave half of the pair,
    // so the result ends at 62.
    astral += u"\U0001F600";
    EXPECT_EQ(clipboardTipText(astral), Text(62, u'b'));
}

TEST(IconTipTest, StealthEntriesMatchTheFullPathOrTheFileName) {
    const Text path = u"C:\\Program Files\\Vault\\Vault.exe";
    struct Case {
        const char16_t* entry;
        bool matches;
    };
    // An entry without a folder is compared with the file name alone, one with a folder with the
    // full path. Upper and lower case and the kind of slash do not matter, but a partial path
    // matches nothing.
    for (const Case c :
         {Case{u"vault.EXE", true}, Case{u"c:/program files/vault/vault.exe", true}, Case{u"D:/Other/vault.exe", false},
          Case{u"Program Files/Vault/Vault.exe", false}, Case{u"notepad.exe", false}}) {
        EXPECT_EQ(matchesStealthList({c.entry}, path), c.matches) << toUtf8(c.entry);
    }
    EXPECT_TRUE(matchesStealthList({u"x.exe", u"vault.exe"}, u"vault.exe"));  // no folder at all
}

class MainFrameActionsTest : public test::ResidentTest {
protected:
    MainFrameActionsTest() {
        app.settings().notifyIconShowClipboard = true;
        windows().processPaths[test::kTarget] = u"C:\\Tools\\Vault.exe";
        platform.clipboardFake.text = u"copied\ttext";
    }
};

TEST_F(MainFrameActionsTest, CopyInAStealthedProgramIsNotReadAndTheTipSaysSo) {
    app.settings().stealthPrograms = {u"vault.exe"};
    // The delay is slept before the clipboard is opened, so an empty list of sleeps below shows
    // that it was left alone.
    app.settings().clipboardOpenDelay = 30;
    app.onClipboardUpdate();
    EXPECT_EQ(frame.tips, (std::vector<Text>{u"**** Stealthed ****"}));
    EXPECT_TRUE(platform.clockFake.sleeps.empty());

    app.settings().stealthPrograms = {u"other.exe"};
    platform.clipboardFake.copiedElsewhere(u"copied text");  // the next copy: the same change is handled once
    app.onClipboardUpdate();
    EXPECT_EQ(frame.tips.back(), u"copied text");
    EXPECT_EQ(platform.clockFake.sleeps, (std::vector<std::uint32_t>{30}));
}

TEST_F(MainFrameActionsTest, IconClicksActOnlyWhileIdle) {
    // With a popup of 200 by 300 the corner is 1000 - 200 = 800 and 700 - 300 = 400.
    windows().cursor = {1000, 700};
    app.settings().treeviewWidth = 200;
    app.settings().treeviewHeight = 300;
    app.onNotifyIcon(kRightUp);
    EXPECT_EQ(frame.menus, (std::vector<Point>{{1000, 700}}));

    app.onNotifyIcon(kLeftDown);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].position, (Point{800, 400}));  // above and left of the cursor

    app.onNotifyIcon(kLeftDown);  // the popup is open now
    app.onNotifyIcon(kRightUp);
    EXPECT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(frame.menus.size(), 1u);
}

TEST_F(MainFrameActionsTest, HoverOverTheNotificationAreaCapturesTheTarget) {
    // The area is found in two steps, the taskbar by class and then its child, whose rectangle is
    // compared with the cursor.
    windows().topLevelByClass[u"Shell_TrayWnd"] = 0x900;
    windows().childByClass[{0x900, u"TrayNotifyWnd"}] = 0x901;
    windows().rects[0x901] = Rect{1000, 1040, 1200, 1080};
    windows().cursor = {1100, 1060};
    // The target is captured on hover, before a click on the icon can take the foreground away
    // from it.
    app.onNotifyIcon(kMouseMove);
    EXPECT_EQ(app.hoverForeground(), test::kTarget);
    EXPECT_EQ(app.target().focusInfo().active, test::kTarget);
    EXPECT_EQ(app.target().focusInfo().focus, test::kTargetEdit);

    windows().foreground = 0;  // nothing in front: no target
    // Clears the target captured above, so that the 0 at the end proves the last mouse move
    // captured nothing.
    app.target().captureFocusInfo();
    windows().foreground = test::kTarget;
    // x = 1000 equals the left edge of the area.
    windows().cursor = {1000, 1060};  // on the edge: not strictly inside
    app.onNotifyIcon(kMouseMove);
    EXPECT_EQ(app.target().focusInfo().active, 0u);
}

}  // namespace
}  // namespace v3
