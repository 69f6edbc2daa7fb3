#include <gtest/gtest.h>

#include "core/popup/PopupGeometry.h"
#include "core/features/ResidentFixture.h"

namespace v3 {
namespace {

using test::kTarget;
using test::kTargetEdit;
using test::kTargetThread;

TEST(PopupGeometryTest, SevenKindsOfPosition) {
    const Point caret{500, 300};
    const Point offset{-20, 0};
    const Point cursor{700, 650};
    const Rect desktop{0, 0, 1920, 1080};
    const Size popup{301, 400};
    struct Case {
        PopupPosition kind;
        Point expected;
    };
    for (const Case c :
         {Case{PopupPosition::AtCaret, {480, 300}}, Case{PopupPosition::AtCursor, {700, 650}},
          Case{PopupPosition::DesktopUpperLeft, {0, 0}}, Case{PopupPosition::DesktopUpperRight, {1619, 0}},
          Case{PopupPosition::DesktopCenter, {810, 340}}, Case{PopupPosition::DesktopLowerLeft, {0, 680}},
          Case{PopupPosition::DesktopLowerRight, {1619, 680}},
          Case{PopupPosition(7), {500, 300}}}) {  // a number no position names
        EXPECT_EQ(popupPosition(c.kind, caret, offset, cursor, desktop, popup), c.expected) << choiceNumber(c.kind);
    }
}

TEST(PopupGeometryTest, NearestMonitorByCentreNotByContainment) {
    // A narrow monitor on the left, a wide one on the right.
    const std::vector<Rect> monitors{{0, 0, 1280, 1024}, {1280, 0, 3840, 1440}};
    // The centres are at (640, 512) and (2560, 720). The point is about 660 away from the left one
    // and about 1280 from the right one, so the left monitor wins although it does not contain the
    // point.
    EXPECT_EQ(nearestMonitor(monitors, {1300, 500}), 0u);  // inside the right one, nearer the left centre
    EXPECT_EQ(nearestMonitor(monitors, {2000, 500}), 1u);
    const std::vector<Rect> twins{{0, 0, 1000, 1000}, {1000, 0, 2000, 1000}};
    EXPECT_EQ(nearestMonitor(twins, {1000, 500}), 0u);  // a tie: the earlier one
    EXPECT_FALSE(nearestMonitor({}, {0, 0}).has_value());
}

TEST(PopupGeometryTest, ClampsBottomRightTopLeftInThatOrder) {
    const Rect monitor{1920, 0, 3840, 1080};
    const Size popup{301, 400};
    struct Case {
        Point point;
        Point expected;
    };
    for (const Case c : {Case{{3800, 100}, {3539, 100}}, Case{{2000, 900}, {2000, 680}}, Case{{1000, -50}, {1920, 0}},
                         Case{{3000, 500}, {3000, 500}}}) {
        EXPECT_EQ(clampToBounds(c.point, popup, monitor), c.expected);
    }
    // Larger than the monitor: it sticks to the top left corner.
    EXPECT_EQ(clampToBounds({2500, 500}, {2500, 1500}, monitor), (Point{1920, 0}));
}

TEST(PopupGeometryTest, ByTheCaretItMovesOffTheCaretsLineRatherThanOverIt) {
    const Rect work{0, 0, 1920, 1040};
    const Size popup{301, 400};
    struct Case {
        Point caret;  // lower left corner, 16 high
        Point expected;
    };
    for (const Case c : {Case{{500, 300}, {480, 300}},        // room below and to the right: as it is
                         Case{{500, 1000}, {480, 584}},       // no room below: above the caret's line
                         Case{{1800, 300}, {1499, 300}},      // no room to the right: left of the caret
                         Case{{1800, 1000}, {1499, 584}}}) {  // a corner: both
        const Point point{c.caret.x - 20, c.caret.y};
        EXPECT_EQ(placeByCaret(point, popup, work, CaretBox{c.caret, 16}), c.expected) << c.caret.x << "," << c.caret.y;
    }
    // Room on neither side: clamped, as any other popup is.
    EXPECT_EQ(placeByCaret({480, 300}, {301, 900}, work, CaretBox{{500, 300}, 16}), (Point{480, 140}));
}

class PopupPlacementTest : public test::ResidentTest {};

TEST_F(PopupPlacementTest, CaretFromTheThreadInformation) {
    // The caret rectangle is relative to the control, so its client origin is added: 100 + 40 =
    // 140 across, and 200 + 26 = 226 down. The lower edge is used so that the popup opens below
    // the line of text.
    windows().guiInfo[kTargetThread] = GuiThreadInfo{kTarget, kTargetEdit, kTargetEdit, Rect{40, 10, 42, 26}};
    windows().clientOrigins[kTargetEdit] = {100, 200};
    Point point;
    FocusInfo info;
    app.target().captureCaretPosition(point, &info);
    EXPECT_EQ(point, (Point{140, 226}));
    EXPECT_EQ(info.active, kTarget);
    EXPECT_EQ(info.focus, kTargetEdit);
    EXPECT_TRUE(windows().callsNamed({"attachThreadInput"}).empty());
}

TEST_F(PopupPlacementTest, NoCaretInTheThreadInformationAsksAccessibility) {
    // The zero in third place says that no window owns a caret. The accessible rectangle then
    // supplies the point, again its left and bottom edge.
    windows().guiInfo[kTargetThread] = GuiThreadInfo{kTarget, kTargetEdit, 0, Rect{}};
    windows().accessibleCarets[kTargetEdit] = Rect{300, 400, 301, 418};
    Point point;
    app.target().captureCaretPosition(point, nullptr);
    EXPECT_EQ(point, (Point{300, 418}));

    windows().accessibleCarets.clear();
    windows().clientOrigins[kTargetEdit] = {100, 200};
    app.target().captureCaretPosition(point, nullptr);
    EXPECT_EQ(point, (Point{100, 200}));  // the focused control's client origin
}

TEST_F(PopupPlacementTest, WithoutThreadInformationTheAttachedCaretIsUsedAndDetached) {
    windows().carets[kTargetThread] = {5, 6};
    windows().clientOrigins[kTargetEdit] = {100, 200};
    Point point;
    FocusInfo info;
    app.target().captureCaretPosition(point, &info);
    // The caret is only a point here, 5 and 6 from the client origin, so there is no lower edge to
    // use.
    EXPECT_EQ(point, (Point{105, 206}));  // no height correction on this way
    EXPECT_EQ(info.focus, kTargetEdit);
    // An attachment left behind would keep the input state of the two threads tied together.
    EXPECT_TRUE(windows().attached.empty());
}

// The caller's starting point survives as its fallback, but the focus information is reset: the
// active window goes from 1 to 0.
TEST_F(PopupPlacementTest, NoForegroundLeavesThePointAlone) {
    windows().foreground = 0;
    Point point{7, 8};
    FocusInfo info{1, 2};
    app.target().captureCaretPosition(point, &info);
    EXPECT_EQ(point, (Point{7, 8}));
    EXPECT_EQ(info.active, 0u);
}

TEST_F(PopupPlacementTest, CaptureFocusInfoFallsBackToTheActiveWindow) {
    app.target().captureFocusInfo();
    EXPECT_EQ(app.target().focusInfo().focus, kTargetEdit);  // found through the attached input
    EXPECT_TRUE(windows().attached.empty());
    // With no focused control to be found, the active window takes its place, so there is still a
    // window to return to.
    windows().threadFocus.clear();
    app.target().captureFocusInfo();
    EXPECT_EQ(app.target().focusInfo().focus, kTarget);
}

TEST_F(PopupPlacementTest, ForceForegroundAttachesOnlyWhenThePlainCallWasRefused) {
    windows().lockTimeout = 200000;
    EXPECT_TRUE(app.target().forceForeground(frame.window));
    // The lock timeout is set to 0 for the call and then put back to the user's 200000, since it
    // is a system-wide setting.
    EXPECT_EQ(windows().callsNamed({"setForegroundLockTimeout", "setForegroundWindow", "attachThreadInput"}),
              (std::vector<std::string>{"setForegroundLockTimeout 0", "setForegroundWindow 1024",
                                        "setForegroundLockTimeout 200000"}));

    windows().calls.clear();
    windows().foreground = kTarget;
    windows().refuseForeground = true;
    EXPECT_TRUE(app.target().forceForeground(frame.window));
    // After the refusal the threads are attached, the same call is repeated and the threads are
    // detached. The last number of an attach entry is 1 for attaching and 0 for detaching. The
    // timeout is restored at the very end, on this way too.
    EXPECT_EQ(windows().callsNamed({"setForegroundLockTimeout", "setForegroundWindow", "attachThreadInput"}),
              (std::vector<std::string>{"setForegroundLockTimeout 0", "setForegroundWindow 1024",
                                        "attachThreadInput 1 7 1", "setForegroundWindow 1024",
                                        "attachThreadInput 1 7 0", "setForegroundLockTimeout 200000"}));

    // No window in front: the plain call, with nothing to attach to.
    windows().calls.clear();
    windows().foreground = 0;
    windows().refuseForeground = false;
    EXPECT_TRUE(app.target().forceForeground(frame.window));
    EXPECT_EQ(windows().callsNamed({"setForegroundWindow", "attachThreadInput"}),
              (std::vector<std::string>{"setForegroundWindow 1024"}));
    EXPECT_FALSE(app.target().forceForeground(0));
}

TEST_F(PopupPlacementTest, SetFocusInfoGivesTheTargetItsForegroundAndFocus) {
    app.target().captureFocusInfo();  // notepad's edit control
    windows().calls.clear();
    // From here the program is in front and the target's focus has slipped to its top window, so
    // both have to be restored from what was captured above.
    windows().foreground = frame.window;
    windows().threadFocus[kTargetThread] = kTarget;
    app.target().setFocusInfo();
    EXPECT_EQ(windows().foreground, kTarget);
    EXPECT_EQ(windows().sent, (std::vector<test::FakeWindows::Message>{{kTarget, 0x0086, 1, 0}}));
    EXPECT_EQ(windows().threadFocus[kTargetThread], kTargetEdit);
    EXPECT_TRUE(windows().attached.empty());
}

TEST_F(PopupPlacementTest, PopupOpensWithTheSizeScaledToTheMonitor) {
    app.settings().treeviewWidth = 200;
    app.settings().treeviewHeight = 300;
    windows().dpi = 144;
    app.capture().toggleStockMode();
    // Emptied after the switch to stock mode, so that both lists hold only what opening the popup
    // does.
    platform.timersFake.calls.clear();
    hotkeys().calls.clear();
    app.target().captureFocusInfo();
    app.popup().popupTreeWindow(true, nullptr, 10, 20);

    ASSERT_EQ(popup.shown.size(), 1u);
    // 144 dpi is one and a half times the standard 96, so 200 x 300 becomes 300 x 450.
    EXPECT_EQ(popup.shown[0].size, (Size{300, 450}));
    EXPECT_TRUE(popup.shown[0].keepSelection);
    EXPECT_EQ(app.status().state(), AppState::Popup);
    EXPECT_EQ(platform.timersFake.calls, (std::vector<std::string>{"kill 1024 606"}));
    EXPECT_EQ(hotkeys().calls.front(), "unregister 2");
}

TEST_F(PopupPlacementTest, PopupNeverOpensOverTheProgramItself) {
    windows().foreground = frame.window;
    app.target().captureFocusInfo();
    windows().foreground = kTarget;
    app.popup().popupTreeWindow(false, nullptr, 0, 0);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_TRUE(hotkeys().calls.empty());  // the folder hotkeys stay in force

    app.target().captureFocusInfo();
    StateScope popupOpen(app.status(), AppState::Popup);
    app.popup().popupTreeWindow(false, nullptr, 0, 0);
    EXPECT_TRUE(popup.shown.empty());
}

TEST_F(PopupPlacementTest, ReviseKeepsThePopupOnTheNearestMonitor) {
    app.settings().treeviewWidth = 301;
    app.settings().treeviewHeight = 400;
    struct Case {
        std::vector<Rect> monitors;
        Point point;
        Point expected;
    };
    // The monitor is chosen by the nearest centre, then the point is clamped to it. In the second
    // case that is the left monitor, so x becomes 1280 - 301 = 979. In the third the centres lie
    // at x -960 and 960, which makes the left one nearer to -5, and the result is 0 - 301 = -301
    // and 1080 - 400 = 680.
    for (const Case& c : {Case{{{0, 0, 1920, 1080}}, {1900, 100}, {1619, 100}},  // one monitor: the desktop
                          Case{{{0, 0, 1280, 1024}, {1280, 0, 3840, 1440}}, {1300, 500}, {979, 500}},
                          Case{{{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}}, {-5, 1070}, {-301, 680}}}) {
        windows().monitors = c.monitors;
        Point point = c.point;
        app.popup().reviseWindowPos(point);
        EXPECT_EQ(point, c.expected);
    }
}

TEST_F(PopupPlacementTest, ByTheCaretAtTheBottomItOpensAboveTheLineAndNotOverTheTaskbar) {
    app.settings().treeviewWidth = 301;
    app.settings().treeviewHeight = 400;
    windows().workAreaRect = Rect{0, 0, 1920, 1040};  // a taskbar of 40 below
    windows().guiInfo[kTargetThread] = GuiThreadInfo{kTarget, kTargetEdit, kTargetEdit, Rect{40, 750, 42, 766}};
    windows().clientOrigins[kTargetEdit] = {100, 250};  // the caret's line: 1000 to 1016
    app.popup().openPopup(PopupAnchor::Configured, false, nullptr);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].position, (Point{120, 600}));

    // By the pointer the work area holds too.
    windows().cursor = {1900, 1030};
    app.popup().reviseWindowPos(windows().cursor);
    EXPECT_EQ(windows().cursor, (Point{1619, 640}));
}

}  // namespace
}  // namespace v3
