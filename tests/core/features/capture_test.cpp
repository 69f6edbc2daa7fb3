#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "base/LogText.h"
#include "support/RecordingLog.h"

namespace v3 {
namespace {

using Texts = std::vector<Text>;
using test::CaptureTest;

struct LimitCase {
    std::int32_t defaultLimit;
    std::optional<std::int32_t> notepadLimit;  // a by-window entry for notepad's caption
    std::size_t length;
    bool recorded;
};

TEST_F(CaptureTest, TheCopyLimitOfTheForegroundWindowDecides) {
    const std::vector<LimitCase> cases =
        {
            {1, {}, 1024, true}, {1, {}, 1025, false},      {-1, {}, 100000, true},
            {0, {}, 1, false},   {-1, 1, 1025, false},      {1, -1, 100000, true},
            {1, 2, 2048, true},  {4194305, {}, 5000, true},  // the limit in characters does not wrap around
        };
    for (const LimitCase& c : cases) {
        app.settings().copyLimitDefault = c.defaultLimit;
        app.settings().keyEventByWindow.clear();
        if (c.notepadLimit) {
            WindowKeyEventEntry entry;
            entry.caption = u"Untitled";
            entry.copyLimit = *c.notepadLimit;
            app.settings().keyEventByWindow.push_back(entry);
        }
        app.data().tree()->deleteChildren(historyFolder);
        const Text text(c.length, u'x');
        app.capture().Record(text);
        EXPECT_EQ(history(), c.recorded ? Texts{text} : Texts{}) << c.defaultLimit << " " << c.length;
    }
}

TEST_F(CaptureTest, ABusyProgramRecordsNothing) {
    for (AppState busy : {AppState::Starting, AppState::Popup, AppState::Settings, AppState::Busy}) {
        StateScope in(app.status(), busy);
        app.capture().Record(u"copied");
        EXPECT_EQ(history(), Texts{}) << static_cast<int>(busy);
        EXPECT_EQ(app.status().state(), busy);
        EXPECT_TRUE(platform.timersFake.calls.empty());
    }
}

TEST_F(CaptureTest, AnEmptyTextIsNotRecorded) {
    app.capture().Record(u"");
    EXPECT_EQ(history(), Texts{});
    EXPECT_TRUE(platform.timersFake.calls.empty());
}

TEST_F(CaptureTest, RecordingGoesToTheHistoryOnlyOutsideStockMode) {
    app.capture().Record(u"one");
    app.capture().Record(u"two");
    EXPECT_EQ(history(), (Texts{u"two", u"one"}));
    EXPECT_EQ(stock(), Texts{});
    EXPECT_EQ(app.status().state(), AppState::Idle);
    // The window-check timer pauses while the tree changes and stays off outside stock mode.
    EXPECT_EQ(platform.timersFake.calls, (std::vector<std::string>{"kill 1024 606", "kill 1024 606"}));
    EXPECT_TRUE(platform.soundFake.played.empty());
}

TEST_F(CaptureTest, InStockModeTheTextIsStockedOnTopAndTheTimerRunsAgain) {
    app.capture().toggleStockMode();
    platform.timersFake.calls.clear();
    app.capture().Record(u"A");
    app.capture().Record(u"B");
    EXPECT_EQ(stock(), (Texts{u"B", u"A"}));
    EXPECT_EQ(history(), (Texts{u"B", u"A"}));
    const DataEntry* top = app.data().tree()->entryOf(control.rootItem());
    EXPECT_EQ(top->kind, KIND_ONETIME);
    EXPECT_EQ(top->icon, ICON_REGULAR);
    EXPECT_EQ(top->title, u"B");
    EXPECT_EQ(platform.timersFake.calls,
              (std::vector<std::string>{"kill 1024 606", "set 1024 606 400", "kill 1024 606", "set 1024 606 400"}));
    EXPECT_EQ(platform.soundFake.played, (Texts{u"C:\\Vrilo3\\pu.wav", u"C:\\Vrilo3\\pu.wav"}));
    EXPECT_EQ(app.capture().lastStockedText(), u"B");
}

struct RepeatCase {
    bool dontSaveSameDataAsLast;
    Texts stocked;
    std::size_t sounds;
};

TEST_F(CaptureTest, ARepeatedTextIsStockedOnceWhenAskedButAlwaysRecorded) {
    const std::vector<RepeatCase> cases = {
        {true, {u"same"}, 1},
        {false, {u"same", u"same"}, 2},
    };
    for (const RepeatCase& c : cases) {
        app.data().tree()->processOneTimeItems(control.rootItem(), ONETIME_DELETE);
        app.data().tree()->deleteChildren(historyFolder);
        platform.soundFake.played.clear();
        app.settings().stockmodeDontSaveSameDataAsLast = c.dontSaveSameDataAsLast;
        turnOnStockMode();
        app.capture().Record(u"same");
        app.capture().Record(u"same");
        EXPECT_EQ(stock(), c.stocked) << c.dontSaveSameDataAsLast;
        EXPECT_EQ(history(), (Texts{u"same", u"same"}));
        EXPECT_EQ(platform.soundFake.played.size(), c.sounds);
    }
}

TEST_F(CaptureTest, NoCopySoundWhenTheSettingIsEmpty) {
    app.settings().stockmodeSoundCopy.clear();
    turnOnStockMode();
    app.capture().Record(u"quiet");
    EXPECT_EQ(stock(), Texts{u"quiet"});
    EXPECT_TRUE(platform.soundFake.played.empty());
}

// Password managers mark their copies; such a copy must leave no trace of its text.

TEST_F(CaptureTest, AMarkedCopyLeavesNoTraceAndIsShownAsStealthed) {
    app.settings().notifyIconShowClipboard = true;
    turnOnStockMode();
    platform.clipboardFake.text = u"secret password";
    platform.clipboardFake.registeredFormats = {{u"ExcludeClipboardContentFromMonitorProcessing", {}}};
    {
        test::RecordingLog log;
        app.onClipboardUpdate();
        EXPECT_FALSE(log.mentions(u"secret"));
    }
    EXPECT_EQ(history(), Texts{});
    EXPECT_EQ(stock(), Texts{});
    EXPECT_EQ(frame.tips, Texts{u"**** Stealthed ****"});

    platform.clipboardFake.copiedElsewhere(u"secret password");  // now without the mark
    app.onClipboardUpdate();
    app.capture().recordQueuedCopies();
    EXPECT_EQ(history(), Texts{u"secret password"});
}

// The notice of a change only takes the text; the recording follows on the timer, in
// order, each change once, never our own writes, and nothing while the program is busy.
TEST_F(CaptureTest, ABurstOfCopiesIsQueuedAndRecordedInOrder) {
    frame.window = 0x77;  // the frame that carries the recording timer
    Texts expected;
    for (int i = 0; i < 300; ++i) {
        const Text text = u"copy " + fromAscii(std::to_string(i));
        platform.clipboardFake.copiedElsewhere(text);
        app.onClipboardUpdate();
        if (i % 7 == 0) app.onClipboardUpdate();  // a change announced twice
        expected.insert(expected.begin(), text);
        if (i == 0) {
            EXPECT_EQ(history(), Texts{});  // the notice only took the text
            EXPECT_TRUE(platform.timersFake.running.count({0x77, TIMER_RECORD_COPIES}));
        }
        if (i % 50 == 49) {
            QueuedMessage timer{0x77, msg::kTimer, TIMER_RECORD_COPIES, 0};
            EXPECT_TRUE(app.PreTranslateMessage(timer));
        }
        if (i == 100) {
            app.clipBoard().setClipboardText(u"our paste");  // its notice comes late
            app.onClipboardUpdate();
        }
    }
    platform.clipboardFake.copiedElsewhere(u"before the popup");
    app.onClipboardUpdate();
    expected.insert(expected.begin(), u"before the popup");
    {
        StateScope popupOpen(app.status(), AppState::Popup);
        platform.clipboardFake.copiedElsewhere(u"while the popup is open");
        app.onClipboardUpdate();
        expected.insert(expected.begin(), u"while the popup is open");
        app.capture().recordQueuedCopies();
        EXPECT_NE(history().front(), u"before the popup");  // the tree waits while the popup shows it
    }
    app.capture().recordQueuedCopies();
    EXPECT_EQ(history(), Texts(expected.begin(), expected.begin() + 100));  // the folder keeps 100
    EXPECT_FALSE(platform.timersFake.running.count({0x77, TIMER_RECORD_COPIES}));

    // What is still queued at the end is recorded before the save.
    platform.clipboardFake.copiedElsewhere(u"last");
    app.onClipboardUpdate();
    app.OnExit();
    EXPECT_EQ(history().front(), u"last");
}

// Where a reader thread reads each change as it comes, the program takes what it read:
// the window in front and the marks of that moment decide, not those of a later one.
TEST_F(CaptureTest, ChangesReadAsTheyCameAreTakenInOrder) {
    frame.window = 0x77;  // the frame that carries the recording timer
    app.clipBoard().setOwner(0x77);
    platform.clipboardFake.readerAvailable = true;
    app.clipBoard().startListening();
    ASSERT_TRUE(app.clipBoard().readsChanges());
    EXPECT_TRUE(platform.clipboardFake.listeners.empty());  // the reader listens instead
    app.settings().stealthPrograms = {u"vault.exe"};
    platform.windowsFake.processPaths[kTerminal] = u"C:\\Tools\\vault.exe";

    platform.clipboardFake.copiedElsewhere(u"one");
    platform.clipboardFake.foregroundForReader = kTerminal;
    platform.clipboardFake.copiedElsewhere(u"in the vault");
    platform.clipboardFake.foregroundForReader = kNotepad;
    platform.clipboardFake.copiedElsewhere(u"marked", {{u"ExcludeClipboardContentFromMonitorProcessing", {}}});
    platform.clipboardFake.copiedElsewhere(u"two");
    app.clipBoard().setClipboardText(u"ours");
    platform.clipboardFake.copiedElsewhere(u"three");
    app.onClipboardUpdate();  // one notice for all of them: the program was busy
    app.onClipboardUpdate();
    app.capture().recordQueuedCopies();
    EXPECT_EQ(history(), (Texts{u"three", u"two", u"one"}));
}

// A password manager's copy that follows another change at once: whether the program's
// read of the earlier notice comes before the new content or meets it at the open, the
// marked text is neither recorded nor even read, and a plain copy read in time is kept.
enum class ReadBy { ReaderThread, Listener };
enum class Before { Emptied, PlainOvertaken, PlainReadInTime };
enum class SecretComes { BeforeTheRead, AtTheOpen };

struct RaceCase {
    ReadBy readBy;
    Before before;
    SecretComes secretComes;
};

// A thread that reads every change costs memory: it runs while something records copies,
// starting the moment a history folder may have come, and stops where the program comes
// back to rest with nothing left that records.
TEST_F(CaptureTest, EveryChangeIsReadByAThreadOnlyWhileSomethingRecordsCopies) {
    test::FakeClipboard& clipboard = platform.clipboardFake;
    clipboard.readerAvailable = true;
    frame.window = 0x77;
    app.clipBoard().setOwner(frame.window);
    const auto reads = [&](const char* when) {
        EXPECT_TRUE(app.clipBoard().isListening()) << when;
        return app.clipBoard().readsChanges();
    };
    app.capture().followCopyNeeds();
    EXPECT_TRUE(reads("a history folder"));

    app.data().tree()->DeleteData(historyFolder);
    EXPECT_TRUE(reads("right after the folder went"));
    app.capture().followCopyNeeds();
    EXPECT_FALSE(reads("nothing records"));
    EXPECT_EQ(clipboard.listeners, std::set<WindowHandle>{frame.window});  // the tip and the log still hear of copies
    EXPECT_FALSE(clipboard.readerRunning);

    app.capture().toggleStockMode();
    EXPECT_TRUE(reads("stock mode"));
    app.capture().toggleStockMode();
    EXPECT_FALSE(reads("stock mode off"));

    DataEntry folder;
    folder.kind = KIND_HISTORY;
    historyFolder = app.data().tree()->AddData(nullptr, folder, false);
    EXPECT_TRUE(reads("a new history folder, at once"));
    EXPECT_TRUE(clipboard.listeners.empty());
    app.capture().followCopyNeeds();
    EXPECT_TRUE(reads("and after"));

    clipboard.copiedElsewhere(u"first copy");
    clipboard.readerCatchesUp();
    app.onClipboardUpdate();
    app.capture().recordQueuedCopies(true);
    EXPECT_EQ(history(), Texts{u"first copy"});
}

TEST_F(CaptureTest, AMarkedCopyRightAfterAnotherChangeIsNeverRecorded) {
    std::vector<RaceCase> cases;
    for (ReadBy readBy : {ReadBy::ReaderThread, ReadBy::Listener}) {
        for (Before before : {Before::Emptied, Before::PlainOvertaken})
            for (SecretComes comes : {SecretComes::BeforeTheRead, SecretComes::AtTheOpen})
                cases.push_back({readBy, before, comes});
        cases.push_back({readBy, Before::PlainReadInTime, SecretComes::BeforeTheRead});
    }
    for (const RaceCase& c : cases) {
        test::FakePlatform platform;
        MemoryTree control;
        test::FakeMainFrameView frame;
        frame.window = 0x77;
        CVrilo3App app{platform};
        app.attachViews(&frame, nullptr, nullptr, &control);
        app.status().startDone();
        app.settings().notifyIconShowClipboard = true;
        DataEntry folder;
        folder.kind = KIND_HISTORY;
        folder.options = u"number=no\ncount=100\nduplicationcheck=no";
        const TreeItem history = app.data().tree()->AddData(nullptr, folder, false);
        test::FakeClipboard& clipboard = platform.clipboardFake;
        clipboard.readerAvailable = c.readBy == ReadBy::ReaderThread;
        clipboard.readerLags = true;
        app.clipBoard().setOwner(frame.window);
        app.clipBoard().startListening();
        // Every notice handled as the program handles them; a listener gets one per change.
        const auto handleNotices = [&] {
            while (!clipboard.unreadNotices.empty()) clipboard.readerCatchesUp();
            app.onClipboardUpdate();
            app.onClipboardUpdate();
        };

        if (c.before == Before::Emptied) clipboard.emptiedElsewhere();
        else clipboard.copiedElsewhere(u"plain");
        if (c.before == Before::PlainReadInTime) handleNotices();
        const auto secretCopied = [&] {
            clipboard.copiedElsewhere(u"secret",
                                      {{u"CanIncludeInClipboardHistory", 0}, {u"Clipboard Viewer Ignore", {}}});
        };
        if (c.secretComes == SecretComes::BeforeTheRead) secretCopied();
        else clipboard.onNextOpen = secretCopied;
        handleNotices();
        app.capture().recordQueuedCopies();

        const std::string what = std::to_string(static_cast<int>(c.readBy)) + "/" +
                                 std::to_string(static_cast<int>(c.before)) + "/" +
                                 std::to_string(static_cast<int>(c.secretComes));
        Texts recorded;
        for (TreeItem item = control.childItem(history); item; item = control.nextSiblingItem(item))
            recorded.push_back(app.data().tree()->entryOf(item)->data);
        EXPECT_EQ(recorded, c.before == Before::PlainReadInTime ? Texts{u"plain"} : Texts{}) << what;
        EXPECT_EQ(std::count(clipboard.textsRead.begin(), clipboard.textsRead.end(), u"secret"), 0) << what;
        ASSERT_FALSE(frame.tips.empty()) << what;
        EXPECT_EQ(frame.tips.back(), u"**** Stealthed ****") << what;
    }
}

// The log names a copy by its length and a tag, the same tag wherever the same text goes.
TEST_F(CaptureTest, ACopyIsLoggedByItsLengthAndTagOnly) {
    test::RecordingLog log;
    turnOnStockMode();
    platform.clipboardFake.copiedElsewhere(u"copied words");
    app.onClipboardUpdate();
    app.capture().recordQueuedCopies();
    app.capture().fifoClipboard();
    ASSERT_EQ(history(), Texts{u"copied words"});
    EXPECT_FALSE(log.mentions(u"copied"));
    const Text tag = logText(u"copied words");
    EXPECT_EQ(tag.rfind(u"<12 chars #", 0), 0u);
    EXPECT_NE(tag, logText(u"copied wordz"));
    for (const char16_t* entry : {u"Record ", u"AddDataToHistoryFolders ", u"fifoClipboard text:"})
        EXPECT_TRUE(log.mentions(Text(entry) + tag)) << toUtf8(entry);
}

}  // namespace
}  // namespace v3
