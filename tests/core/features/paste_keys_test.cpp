// The keystrokes and messages of one copy or paste, and which configurations send them.
#include "PasteFixture.h"
#include "core/features/Messages.h"

namespace v3::test {
namespace {

// The first number is the virtual key code, the second the scan code. Cases that expect bare
// virtual keys write the scan code as 0 instead.
constexpr std::pair<int, int> kAlt{0x12, 0x38};
constexpr std::pair<int, int> kCtrl{0x11, 0x1D};
constexpr std::pair<int, int> kShift{0x10, 0x2A};

// Gives the paste half and the copy half the same values, so one helper serves both directions.
// The modifiers are a bit mask: 1 is Alt, 2 is Ctrl and 4 is Shift, so 7 stands for all three and
// 5 for Alt with Shift. Message ids are left at their defaults; tests of method 2 that need one
// set it themselves.
KeyEventEntry keys(std::int32_t method, std::uint32_t modifiers, std::uint32_t key, std::int32_t delay) {
    KeyEventEntry entry;
    entry.method = method;
    entry.pasteKeyModifier = entry.copyKeyModifier = modifiers;
    entry.pasteKeyCode = entry.copyKeyCode = key;
    entry.pasteDelay = entry.copyDelay = delay;
    return entry;
}

// The first list is taken by value, so the caller's list stays as it was. Order matters, because
// the journal is compared entry by entry.
std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

using PasteKeysTest = PasteTest;

TEST_F(PasteKeysTest, PasteMethodsSendTheirExactKeys) {
    struct Case {
        std::int32_t method;
        std::uint32_t modifiers;
        std::vector<std::string> expected;
    };
    // The last two arguments of chordLines are the flags of a press and of a release. Bit 2 marks
    // the release and bit 1 the extended key, so method 0 expects 0x1 and 0x3 while method 1
    // expects 0x0 and 0x2.
    const Case cases[] = {
        // Alt, Ctrl, Shift with scan codes; every event extended.
        {0, 7, concat({"clip pasted"}, chordLines({kAlt, kCtrl, kShift}, 0x56, 0x1, 0x3))},
        {0, 2, concat({"clip pasted"}, chordLines({kCtrl}, 0x56, 0x1, 0x3))},
        // Bare virtual keys.
        {1, 5, concat({"clip pasted"}, chordLines({{0x12, 0}, {0x10, 0}}, 0x56, 0x0, 0x2))},
    };
    for (const Case& c : cases) {
        // Both recorders belong to the fixture and keep growing, so without this a case would also
        // see the entries of the one before.
        journal.clear();
        sleeps().clear();
        app.paste().pasteData(u"pasted", keys(c.method, c.modifiers, 0x56, 30), kTargetEdit);
        // The clipboard line has to come first: the target reads the clipboard when the chord
        // arrives, so keys sent earlier would paste the old content.
        EXPECT_EQ(journal.entries, c.expected) << c.method << " " << c.modifiers;
        EXPECT_EQ(sleeps(), std::vector<std::uint32_t>{30}) << c.method;
    }
    // The posted list is not cleared in the loop, so this covers all three cases: the key methods
    // never post a message.
    EXPECT_TRUE(windows().posted.empty());
}

TEST_F(PasteKeysTest, PasteByMessageIsSentToTheControlWithoutAFurtherWait) {
    KeyEventEntry entry = keys(2, 2, 0x56, 30);
    entry.pasteMessageId = 0x0302;  // WM_PASTE
    entry.pasteMessageParam1 = 4;
    entry.pasteMessageParam2 = -5;
    app.paste().pasteData(u"pasted", entry, kTargetEdit);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"clip pasted"});
    EXPECT_EQ(windows().sent, (std::vector<FakeWindows::Message>{{kTargetEdit, 0x0302, 4, -5}}));
    EXPECT_TRUE(windows().posted.empty());
    EXPECT_TRUE(sleeps().empty());
}

TEST_F(PasteKeysTest, CopyWithScanCodesThenReleasesByMessage) {
    useKeys(keys(0, 3, 0x43, 40));  // Alt+Ctrl+C
    targetCopies(u"selected");
    EXPECT_EQ(app.paste().GetSelectedText(), u"selected");
    EXPECT_EQ(journal.entries, concat({"clip "}, chordLines({kAlt, kCtrl}, 0x43, 0x1, 0x3)));
    EXPECT_EQ(sleeps(), std::vector<std::uint32_t>{40});
    const unsigned up = msg::kKeyUp;
    EXPECT_EQ(windows().sent, (std::vector<FakeWindows::Message>{{kTarget, up, 0x43, 1},
                                                                 {kTarget, up, 0x12, 1},
                                                                 {kTarget, up, 0x11, 1}}));
}

TEST_F(PasteKeysTest, CopyWithBareKeysRepeatsThePressesByMessage) {
    useKeys(keys(1, 2, 0x43, 42));
    targetCopies(u"selected");
    EXPECT_EQ(app.paste().GetSelectedText(), u"selected");
    EXPECT_EQ(journal.entries, concat({"clip "}, chordLines({{0x11, 0}}, 0x43, 0x0, 0x2)));
    // The middle wait is a quarter of the copy delay: 42 / 4 is 10.5, which becomes 10. The full
    // delay stands before and after it.
    EXPECT_EQ(sleeps(), (std::vector<std::uint32_t>{42, 10, 42}));  // a quarter, rounded down
    const unsigned down = msg::kKeyDown;
    const unsigned up = msg::kKeyUp;
    // The presses are sent as messages in two rounds of Ctrl and C, but the release comes only
    // once, with C before Ctrl.
    EXPECT_EQ(windows().sent, (std::vector<FakeWindows::Message>{{kTarget, down, 0x11, 1},
                                                                 {kTarget, down, 0x43, 1},
                                                                 {kTarget, down, 0x11, 1},
                                                                 {kTarget, down, 0x43, 1},
                                                                 {kTarget, up, 0x43, 1},
                                                                 {kTarget, up, 0x11, 1}}));
}

TEST_F(PasteKeysTest, CopyByMessageAndCopyWithoutKey) {
    KeyEventEntry byMessage = keys(2, 2, 0x43, 40);
    byMessage.copyMessageId = 0x0301;  // WM_COPY
    useKeys(byMessage);
    // The target copies while it handles the message: its copy is read once the send returns.
    windows().onMessage = [this](const FakeWindows::Message& message, bool sent) {
        if (sent && message.message == 0x0301) clipboard().text = u"copied";
    };
    EXPECT_EQ(app.paste().GetSelectedText(), u"copied");
    EXPECT_EQ(windows().sent, (std::vector<FakeWindows::Message>{{kTargetEdit, 0x0301, 0, 0}}));

    // A configuration without copy key copies nothing.
    windows().sent.clear();
    journal.clear();
    useKeys(keys(0, 2, 0, 40));
    EXPECT_EQ(app.paste().GetSelectedText(), u"");
    EXPECT_EQ(journal.entries, std::vector<std::string>{"clip "});
    EXPECT_TRUE(windows().sent.empty());
}

// If the old text stayed on the clipboard, a copy that yields nothing would return it as the
// selection. Only the first write and the first journal entry are checked, so later writes are
// left open.
TEST_F(PasteKeysTest, ClipboardIsClearedBeforeTheCopySoAFailedCopyGivesNothing) {
    clipboard().text = u"old clipboard";
    EXPECT_EQ(app.paste().GetSelectedText(), u"");
    ASSERT_FALSE(clipboard().writes.empty());
    EXPECT_EQ(clipboard().writes.front(), u"");
    EXPECT_EQ(journal.entries.front(), "clip ");

    clipboard().failingOpens = -1;  // locked: the copy cannot be read back either
    EXPECT_EQ(app.paste().GetSelectedText(), u"");
}

TEST_F(PasteKeysTest, EveryMatchingWindowConfigurationPastesInListOrder) {
    WindowKeyEventEntry first{u"Notepad", CAPTION_ENDS_WITH, keys(0, 2, 0x56, 10), -1};
    WindowKeyEventEntry other{u"Word", CAPTION_CONTAINS, keys(0, 2, 0x58, 10), -1};
    WindowKeyEventEntry second{u"Untitled", CAPTION_BEGINS_WITH, keys(1, 4, 0x2D, 20), -1};  // Shift+Insert
    app.settings().keyEventByWindow = {first, other, second};
    app.paste().pasteToTarget(u"twice", keys(0, 2, 0x51, 99), kTargetEdit);
    EXPECT_EQ(journal.entries, concat(concat({"clip twice"}, chordLines({kCtrl}, 0x56, 0x1, 0x3)),
                                      concat({"clip twice"}, chordLines({{0x10, 0}}, 0x2D, 0x0, 0x2))));
    EXPECT_EQ(sleeps(), (std::vector<std::uint32_t>{10, 20}));
}

TEST_F(PasteKeysTest, WithoutMatchThePassedConfigurationPastesOnce) {
    app.settings().keyEventByWindow = {{u"Word", CAPTION_CONTAINS, keys(0, 2, 0x58, 10), -1}};
    app.paste().pasteToTarget(u"once", keys(1, 2, 0x51, 15), kTargetEdit);
    EXPECT_EQ(journal.entries, concat({"clip once"}, chordLines({{0x11, 0}}, 0x51, 0x0, 0x2)));

    // A passed configuration that says "no entry" pastes nothing at all.
    journal.clear();
    // Not even the clipboard is written in this case, so the user's content is left alone.
    app.paste().pasteToTarget(u"none", keys(KEYEVENT_METHOD_NO_MATCH, 2, 0x51, 15), kTargetEdit);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(PasteKeysTest, CopyUsesEveryMatchingWindowConfigurationToo) {
    app.settings().keyEventByWindow = {{u"Notepad", CAPTION_CONTAINS, keys(0, 2, 0x43, 10), -1},
                                       {u"Notepad", CAPTION_ENDS_WITH, keys(1, 2, 0x2D, 10), -1}};
    useKeys(keys(0, 2, 0x51, 10));  // not used: the window has its own
    app.paste().GetSelectedText();
    EXPECT_EQ(journal.entries,
              concat(concat({"clip "}, chordLines({kCtrl}, 0x43, 0x1, 0x3)), chordLines({{0x11, 0}}, 0x2D, 0x0, 0x2)));
}

// The entry is overwritten, and true returned, only for a window that has a caption and is not the
// one remembered from the last success. A refused call changes neither the entry nor the
// remembered window.
TEST_F(PasteKeysTest, SetAppendKeyInitChoosesForANewWindowOnly) {
    const KeyEventEntry notepadKeys = keys(1, 4, 0x2D, 10);
    app.settings().keyEventByWindow = {{u"Notepad", CAPTION_ENDS_WITH, notepadKeys, -1}};
    app.settings().keyEventDefault = keys(0, 2, 0x56, 77);
    windows().captions[0x200] = u"Calculator";
    windows().captions[0x300] = u"";

    // This value differs from both the Notepad keys and the default, so any write to it shows up.
    KeyEventEntry chosen = keys(2, 0, 0, 0);
    const KeyEventEntry untouched = chosen;
    EXPECT_FALSE(app.paste().setAppendKeyInit(0, chosen));
    EXPECT_FALSE(app.paste().setAppendKeyInit(0x300, chosen));  // no caption
    EXPECT_EQ(chosen, untouched);
    EXPECT_EQ(app.paste().keyEventWindow(), 0u);

    EXPECT_TRUE(app.paste().setAppendKeyInit(kTarget, chosen));
    EXPECT_EQ(chosen, notepadKeys);
    EXPECT_EQ(app.paste().keyEventWindow(), kTarget);
    chosen = untouched;
    EXPECT_FALSE(app.paste().setAppendKeyInit(kTarget, chosen));  // the same window again
    EXPECT_EQ(chosen, untouched);

    // No configuration matches this caption, so the default is chosen, and the new window replaces
    // the remembered one.
    EXPECT_TRUE(app.paste().setAppendKeyInit(0x200, chosen));
    EXPECT_EQ(chosen, app.settings().keyEventDefault);
    EXPECT_EQ(app.paste().keyEventWindow(), 0x200u);
}

// The text has three parts separated by semicolons: the keys, the number of presses and the wait
// in milliseconds. The whole group is pressed three times, then each key is released once in the
// order of pressing, not in reverse.
TEST_F(PasteKeysTest, KeySequencePressesRepeatedlyReleasesOnceThenWaits) {
    // The low byte 0x56 is the key and the high byte 1 the shift state. Only the low byte is used:
    // the expected calls contain no Shift.
    input().characterKeys[{kLayout, u'V'}] = 0x0156;  // the layout types V with Shift
    app.paste().sendKeySequence(u"CTRL,V;3;100");
    using Call = FakeInput::KeyEventCall;
    const Call ctrl{0x11, 0, 0x1};
    const Call v{0x56, 0, 0x1};
    EXPECT_EQ(input().keyEvents, (std::vector<Call>{ctrl, v, ctrl, v, ctrl, v, {0x11, 0, 0x3}, {0x56, 0, 0x3}}));
    EXPECT_EQ(sleeps(), std::vector<std::uint32_t>{100});
}

TEST_F(PasteKeysTest, KeySequenceEdgeCases) {
    struct Case {
        const char16_t* text;
        std::vector<FakeInput::KeyEventCall> expected;
        std::vector<std::uint32_t> waits;
    };
    const Case cases[] = {
        {u"ENTER", {{0x0D, 0, 0x1}, {0x0D, 0, 0x3}}, {}},
        {u"TAB;0;20", {{0x09, 0, 0x3}}, {20}},             // nothing pressed, still released
        {u"NOSUCHKEY;1", {{0, 0, 0x1}, {0, 0, 0x3}}, {}},  // an unknown name is sent as 0
        {u"0x41;2;20000", {{0x41, 0, 0x1}, {0x41, 0, 0x1}, {0x41, 0, 0x3}}, {10000}},
        {u"", {}, {}},
    };
    for (const Case& c : cases) {
        input().keyEvents.clear();
        sleeps().clear();
        app.paste().sendKeySequence(c.text);
        EXPECT_EQ(input().keyEvents, c.expected) << toUtf8(c.text);
        EXPECT_EQ(sleeps(), c.waits) << toUtf8(c.text);
    }
}

}  // namespace
}  // namespace v3::test
