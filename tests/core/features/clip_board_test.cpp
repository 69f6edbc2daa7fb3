/*
 * Checks how CClipBoard reads, writes and offers text, how it listens for changes, and how
 * CaptureQueue buffers copies. A fake clipboard and a fake clock stand in for the system: the
 * clipboard logs each call by name, and the clock advances without real waiting, so tests compare
 * exact call orders and wait times. Most tests share a fixture that is already listening; the
 * listener tests build their own objects because registration itself is what they check. Sequence
 * numbers link the parts: they tell the program's own changes from foreign ones and keep the queue
 * from taking one change twice.
 */
#include "core/features/AppClipboard.h"

#include <gtest/gtest.h>

#include "core/config/Init.h"
#include "core/features/CaptureQueue.h"
#include "support/FakePlatform.h"
#include "support/Journal.h"

namespace v3 {
namespace {

constexpr WindowHandle kOwner = 0x1234;

class ClipBoardTest : public ::testing::Test {
protected:
    ClipBoardTest() {
        // These values are set after clipBoard was built; that works because the retry settings
        // are read at each call.
        init.clipboardRetryTimes = 10;
        init.clipboardRetryInterval = 50;
        clipBoard.setOwner(kOwner);
        clipBoard.startListening();
        // Drops the calls made by the setup above, so each test's expected list starts with its
        // own first action.
        clipboard().calls.clear();
    }
    test::FakeClipboard& clipboard() { return platform.clipboardFake; }

    // Declaration order matters: clipBoard is built from platform and init, so both must come
    // before it and outlive it.
    test::FakePlatform platform;
    CInit init;
    CClipBoard clipBoard{platform, init};
};

TEST_F(ClipBoardTest, ReadsTheTextAndClosesTheClipboard) {
    clipboard().text = u"old text \u65E5\u672C";
    Text text = u"unchanged";
    ASSERT_TRUE(clipBoard.getClipboardText(text));
    EXPECT_EQ(text, u"old text \u65E5\u672C");
    // Text is asked for before opening, so a clipboard without text is never held, and the close
    // follows the read at once.
    EXPECT_EQ(clipboard().calls, (std::vector<std::string>{"hasText", "open", "read", "close"}));
    EXPECT_EQ(clipboard().openOwners.back(), kOwner);
    EXPECT_FALSE(clipboard().isOpen);
}

TEST_F(ClipBoardTest, NoTextMeansNoOpenAndTheStringStays) {
    clipboard().text.reset();  // an image or files only
    Text text = u"unchanged";
    EXPECT_FALSE(clipBoard.getClipboardText(text));
    EXPECT_EQ(text, u"unchanged");
    EXPECT_EQ(clipboard().calls, (std::vector<std::string>{"hasText"}));
}

TEST_F(ClipBoardTest, TextThatDoesNotLockFailsButCloses) {
    clipboard().text = u"x";
    clipboard().failTextLock = true;
    Text text = u"unchanged";
    // The open succeeded here and only the lock failed, so the clipboard must still be closed or
    // other programs would stay shut out; the caller's string is left as it was.
    EXPECT_FALSE(clipBoard.getClipboardText(text));
    EXPECT_EQ(text, u"unchanged");
    EXPECT_FALSE(clipboard().isOpen);
}

TEST_F(ClipBoardTest, LockedClipboardIsTriedElevenTimesOverFiveHundredMs) {
    clipboard().text = u"held";
    clipboard().failingOpens = -1;
    Text text;
    EXPECT_FALSE(clipBoard.getClipboardText(text));
    EXPECT_EQ(clipboard().openAttempts(), 11);
    // One first try plus ten retries gives eleven attempts, with a sleep only between attempts: 10
    // x 50 ms = 500 ms, and none after the last failure.
    EXPECT_EQ(platform.clockFake.sleeps, std::vector<std::uint32_t>(10, 50));

    platform.clockFake.sleeps.clear();
    clipboard().calls.clear();
    // A write that cannot open gives up before it touches the listener, so the window is still
    // registered afterwards.
    EXPECT_FALSE(clipBoard.setClipboardText(u"new"));
    EXPECT_EQ(clipboard().openAttempts(), 11);
    EXPECT_EQ(clipboard().text, u"held");  // nothing changed
    EXPECT_TRUE(clipboard().listeners.count(kOwner));
    EXPECT_TRUE(clipBoard.isListening());
}

TEST_F(ClipBoardTest, RetriesFollowTheSettingsReadAtEachCall) {
    clipboard().text = u"t";
    // Zero and negative retry counts both mean a single attempt and no sleep; 2 means three
    // attempts with two sleeps of 7 ms between them.
    for (const auto& [retryTimes, attempts] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{2, 3}}) {
        init.clipboardRetryTimes = retryTimes;
        init.clipboardRetryInterval = 7;
        clipboard().failingOpens = -1;
        clipboard().calls.clear();
        platform.clockFake.sleeps.clear();
        Text text;
        EXPECT_FALSE(clipBoard.getClipboardText(text));
        EXPECT_EQ(clipboard().openAttempts(), attempts) << retryTimes;
        EXPECT_EQ(platform.clockFake.sleeps, std::vector<std::uint32_t>(attempts - 1, 7)) << retryTimes;
    }
}

TEST_F(ClipBoardTest, ABriefLockIsWaitedOut) {
    clipboard().text = u"t";
    // Three opens fail and the fourth succeeds, well within the eleven allowed.
    clipboard().failingOpens = 3;
    Text text;
    EXPECT_TRUE(clipBoard.getClipboardText(text));
    EXPECT_EQ(text, u"t");
    EXPECT_EQ(clipboard().openAttempts(), 4);
}

TEST_F(ClipBoardTest, WritingStopsListeningOnlyWhileItWrites) {
    ASSERT_TRUE(clipBoard.setClipboardText(u"new \u30C6\u30AD\u30B9\u30C8"));
    EXPECT_EQ(clipboard().text, u"new \u30C6\u30AD\u30B9\u30C8");
    // The listener goes only after the open succeeded and returns only after the close, so the
    // program gets no notice for its own write.
    EXPECT_EQ(clipboard().calls,
              (std::vector<std::string>{"open", "remove-listener", "write", "close", "add-listener"}));
    EXPECT_FALSE(clipboard().listenedWhileWriting);
    EXPECT_TRUE(clipboard().listeners.count(kOwner));
    EXPECT_TRUE(clipBoard.isListening());
}

TEST_F(ClipBoardTest, AnEmptyTextIsAValidText) {
    clipboard().text = u"old";
    ASSERT_TRUE(clipBoard.setClipboardText(u""));
    Text text = u"unchanged";
    // Success is told by the return value, not by the text: an empty string here is a real result,
    // unlike the false returned when there is no text.
    ASSERT_TRUE(clipBoard.getClipboardText(text));
    EXPECT_EQ(text, u"");
}

TEST_F(ClipBoardTest, NoMemoryKeepsTheOldTextAndStillReportsOpened) {
    clipboard().text = u"old";
    clipboard().failAllocation = true;
    // True means the clipboard was opened, not that the new text arrived; here the old text stays
    // in place.
    EXPECT_TRUE(clipBoard.setClipboardText(u"new"));
    EXPECT_EQ(clipboard().text, u"old");
    EXPECT_FALSE(clipboard().isOpen);
    EXPECT_TRUE(clipboard().listeners.count(kOwner));
}

// Our own writes are known by the clipboard's sequence number, whenever their notice comes.
TEST_F(ClipBoardTest, OwnWritesAreKnownByTheirSequenceNumber) {
    clipboard().copiedElsewhere(u"theirs");
    const std::uint32_t theirs = clipboard().sequence;
    ASSERT_TRUE(clipBoard.setClipboardText(u"ours"));
    const std::uint32_t ours = clipboard().sequence;
    EXPECT_TRUE(clipBoard.isOwnChange(ours));
    EXPECT_FALSE(clipBoard.isOwnChange(theirs));
    clipboard().failAllocation = true;  // a write that changed nothing claims nothing
    ASSERT_TRUE(clipBoard.setClipboardText(u"lost"));
    clipboard().copiedElsewhere(u"later");
    EXPECT_FALSE(clipBoard.isOwnChange(clipboard().sequence));
    // A later failed write and a later foreign copy do not make the class forget an earlier number
    // of its own.
    EXPECT_TRUE(clipBoard.isOwnChange(ours));

    // Whatever changes the clipboard while a paste runs (the target's copy of its
    // selection too) is the paste's own.
    std::vector<std::uint32_t> during;
    {
        // A scope guard: changes made between its construction and its destruction count as own,
        // even those another program made. The checks below pin both edges: the number before the
        // first change and the change after the scope stay foreign.
        const CClipBoard::OwnChanges pasting(clipBoard);
        for (const char16_t* text : {u"selection", u"expanded"}) {
            clipboard().copiedElsewhere(text);
            during.push_back(clipboard().sequence);
        }
    }
    clipboard().copiedElsewhere(u"after");
    for (std::uint32_t sequence : during) EXPECT_TRUE(clipBoard.isOwnChange(sequence));
    EXPECT_FALSE(clipBoard.isOwnChange(during.front() - 1));
    EXPECT_FALSE(clipBoard.isOwnChange(clipboard().sequence));
}

// A paste by keys offers its text; the program's next change of the clipboard waits until
// the target has read it, never less than the paste delay and never past the bound.
TEST_F(ClipBoardTest, TheNextChangeAfterAPasteByKeysWaitsForTheTargetsRead) {
    struct Case {
        std::optional<std::uint32_t> readsAfter;
        std::uint32_t nextChangeAfter;
    };
    const Case cases[] = {
        {10, 50},                                // read at once: the paste delay alone, as ever
        {300, 300},                              // a busy target: its read, whatever the delay
        {std::nullopt, OFFER_READ_WAIT_MAX_MS},  // the paste key did nothing: the bound, no hang
    };
    // One journal records offers, target reads and writes together, so the test can prove the read
    // came before the next write and not just that time passed.
    test::Journal journal;
    clipboard().journal = &journal;
    clipboard().offersText = true;
    for (const Case& c : cases) {
        journal.clear();
        clipboard().readByTarget.clear();
        clipboard().targetReadsAfterMs = c.readsAfter;
        const std::uint32_t start = platform.clockFake.tick;
        ASSERT_TRUE(clipBoard.offerClipboardText(u"piece"));
        platform.clockFake.sleepMs(50);  // the paste delay
        ASSERT_TRUE(clipBoard.setClipboardText(u"next"));
        // The total runs from the offer and includes the 50 ms paste delay. With a read at 300 ms
        // the second write waits the other 250; with a read at 10 ms it waits no longer; with no
        // read it stops at the bound.
        EXPECT_EQ(platform.clockFake.tick - start, c.nextChangeAfter);
        const std::vector<std::string> read{"offer piece", "target reads piece", "clip next"};
        const std::vector<std::string> unread{"offer piece", "clip next"};
        EXPECT_EQ(journal.entries, c.readsAfter ? read : unread);
    }
    // An offer is answered by the platform's window, which opens the clipboard for it.
    EXPECT_EQ(clipboard().openOwners.front(), test::FakeClipboard::kOfferWindow);
    EXPECT_EQ(clipboard().openOwners.back(), kOwner);
}

TEST_F(ClipBoardTest, AnOfferedTextKeepsItsPrivateMarksAndIsOurOwnChange) {
    clipboard().offersText = true;
    // The second argument marks the text as private, which adds the registered format that asks
    // clipboard monitors to skip it.
    ASSERT_TRUE(clipBoard.offerClipboardText(u"secret", true));
    EXPECT_TRUE(clipBoard.isOwnChange(clipboard().sequence));
    EXPECT_TRUE(clipBoard.holdsLatestWrite());
    EXPECT_EQ(clipboard().registeredFormats.count(u"ExcludeClipboardContentFromMonitorProcessing"), 1u);
    EXPECT_FALSE(clipboard().listenedWhileWriting);
}

// Where the system cannot offer, the text is written and nothing waits for a read.
TEST_F(ClipBoardTest, WithoutOffersAPasteWritesAndTheNextChangeDoesNotWait) {
    ASSERT_TRUE(clipBoard.offerClipboardText(u"piece"));
    ASSERT_TRUE(clipBoard.setClipboardText(u"next"));
    EXPECT_TRUE(platform.clockFake.sleeps.empty());
    EXPECT_EQ(clipboard().writes, (std::vector<Text>{u"piece", u"next"}));
    clipboard().offersText = true;
    clipboard().failAllocation = true;  // refused as an offer and as a write: nothing waits
    // Both the offer and the write behind it fail, yet the result is true, as with a plain write.
    // No offer may be left pending, or the next write would wait for a read that cannot come.
    ASSERT_TRUE(clipBoard.offerClipboardText(u"lost"));
    platform.clockFake.sleeps.clear();
    ASSERT_TRUE(clipBoard.setClipboardText(u"next"));
    EXPECT_TRUE(platform.clockFake.sleeps.empty());
}

// At the end an offered text nobody has read yet is handed over, as our own change.
TEST_F(ClipBoardTest, AnUnreadOfferIsHandedOverAtTheEnd) {
    clipboard().offersText = true;
    clipBoard.handOverOffer();  // nothing offered: the clipboard is not even opened
    EXPECT_EQ(clipboard().openAttempts(), 0);
    ASSERT_TRUE(clipBoard.offerClipboardText(u"pasted"));
    clipboard().calls.clear();
    clipboard().openOwners.clear();
    clipBoard.handOverOffer();
    // The listener stays registered during the hand-over, so its notice can be told from a foreign
    // copy only by the sequence number checked below.
    EXPECT_EQ(clipboard().calls, (std::vector<std::string>{"open", "hand-over", "close"}));
    EXPECT_EQ(clipboard().openOwners, std::vector<WindowHandle>{test::FakeClipboard::kOfferWindow});
    EXPECT_FALSE(clipboard().offerWaiting());
    EXPECT_TRUE(clipBoard.isOwnChange(clipboard().sequence));
    EXPECT_EQ(clipboard().text, u"pasted");
}

TEST(CaptureQueueTest, KeepsABurstInOrderOnceEachAndBounded) {
    CaptureQueue queue;
    for (std::uint32_t sequence = 1; sequence <= 1000; ++sequence) {
        if (!queue.isNew(sequence)) continue;
        queue.push(sequence, fromAscii(std::to_string(sequence)));
        EXPECT_FALSE(queue.isNew(sequence));  // a second notice of the same change
    }
    // Two batches of up to 600 must together return all 1000 in order. Since all are held at once,
    // this also needs a CAPACITY of at least 1000.
    std::vector<CapturedCopy> taken = queue.take(600);
    const std::vector<CapturedCopy> rest = queue.take(600);
    EXPECT_TRUE(queue.empty());
    taken.insert(taken.end(), rest.begin(), rest.end());
    ASSERT_EQ(taken.size(), 1000u);
    for (std::uint32_t i = 0; i < 1000; ++i) EXPECT_EQ(taken[i].sequence, i + 1);

    // push does not itself refuse numbers seen before, so callers ask isNew first. Pushing
    // CAPACITY + 5 entries drops 1 to 5 and leaves 6 at the front.
    for (std::uint32_t sequence = 1; sequence <= CaptureQueue::CAPACITY + 5; ++sequence) queue.push(sequence, u"x");
    EXPECT_EQ(queue.size(), CaptureQueue::CAPACITY);
    EXPECT_EQ(queue.take(1).front().sequence, 6u);  // the oldest went first
}

TEST(ClipBoardListenerTest, StartListeningRegistersOnce) {
    test::FakePlatform platform;
    CInit init;
    CClipBoard clipBoard(platform, init);
    // Starting without an owner does nothing and leaves no state behind, so the same call works
    // once the owner is set.
    clipBoard.startListening();  // no owner yet: nothing to register
    EXPECT_TRUE(platform.clipboardFake.calls.empty());
    clipBoard.setOwner(kOwner);
    clipBoard.startListening();
    clipBoard.startListening();
    EXPECT_EQ(platform.clipboardFake.calls, (std::vector<std::string>{"add-listener"}));
    EXPECT_TRUE(clipBoard.isListening());
    // No start of a reader thread is even tried, since nothing asked for every change to be read.
    EXPECT_FALSE(clipBoard.readsChanges());
}

TEST(ClipBoardListenerTest, EveryChangeIsReadByAThreadWhileWantedAndWhereItCanRun) {
    using Calls = std::vector<std::string>;
    for (const bool threadRuns : {true, false}) {
        test::FakePlatform platform;
        test::FakeClipboard& clipboard = platform.clipboardFake;
        clipboard.readerAvailable = threadRuns;
        CInit init;
        CClipBoard clipBoard(platform, init);
        clipBoard.setOwner(kOwner);
        clipBoard.readEveryChange(true);  // not listening yet: the start follows the wish
        EXPECT_TRUE(clipboard.calls.empty());
        clipBoard.startListening();
        // If the thread cannot start, the window listener takes its place, so copies are still
        // noticed.
        const Calls started = threadRuns ? Calls{"start-reader"} : Calls{"start-reader", "add-listener"};
        EXPECT_EQ(clipboard.calls, started);
        // Each wish is given twice to show that repeating it makes no further calls.
        clipBoard.readEveryChange(false);
        clipBoard.readEveryChange(false);
        clipBoard.readEveryChange(true);
        clipBoard.readEveryChange(true);
        // The window listens before the thread goes, and the thread before the window stops.
        const Calls switched = {"start-reader", "add-listener", "stop-reader", "start-reader", "remove-listener"};
        // Without a thread, turning the wish off changes nothing because the window already
        // listens; turning it on again tries the thread once more and keeps the listener when that
        // fails.
        const Calls refused = {"start-reader", "add-listener", "start-reader"};
        EXPECT_EQ(clipboard.calls, threadRuns ? switched : refused);
        EXPECT_EQ(clipBoard.readsChanges(), threadRuns);
        EXPECT_EQ(clipboard.listeners.empty(), threadRuns);
        EXPECT_TRUE(clipBoard.isListening());
    }
}

}  // namespace
}  // namespace v3
