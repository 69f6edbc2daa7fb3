#include <gtest/gtest.h>

#include "core/config/Init.h"
#include "core/config/KeyEvent.h"
#include "core/config/KeyEventJson.h"
#include "support/FakePlatform.h"

namespace v3 {

using nlohmann::json;

// Fields not given here keep their defaults. The paste key code 86 is also the default, so lookups
// that must tell records apart pass their own code.
WindowKeyEventEntry record(const Text& caption, std::int32_t condition, std::uint32_t pasteKeyCode = 86) {
    WindowKeyEventEntry entry;
    entry.caption = caption;
    entry.captionMatchCondition = condition;
    entry.keyEvent.pasteKeyCode = pasteKeyCode;
    return entry;
}

TEST(CaptionMatch, TheFourConditions) {
    struct Case {
        const char16_t* windowCaption;
        const char16_t* recordCaption;
        bool begins, ends, contains, equals;
    };
    const Case cases[] = {
        {u"Untitled - Notepad", u"Notepad", false, true, true, false},
        {u"Notepad", u"Notepad", true, true, true, true},
        {u"Notepad - x", u"Notepad", true, false, true, false},
        {u"abcabc", u"abc", true, true, true, false},  // "ends with" is a true suffix, whatever occurs earlier
        {u"xabcabc", u"abc", false, true, true, false},
        {u"a - Notepad.txt - Notepad", u" - Notepad", false, true, true, false},
        {u"Notepad", u"notepad", false, false, false, false},  // case-sensitive
        {u"Notepad", u"", true, false, true, false},           // empty text: at position 0
        {u"", u"", true, true, true, true},
        {u"", u"x", false, false, false, false},
        {u"ab", u"abc", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.windowCaption) + " / " + toUtf8(c.recordCaption));
        EXPECT_EQ(captionMatches(record(c.recordCaption, CAPTION_BEGINS_WITH), c.windowCaption), c.begins);
        EXPECT_EQ(captionMatches(record(c.recordCaption, CAPTION_ENDS_WITH), c.windowCaption), c.ends);
        EXPECT_EQ(captionMatches(record(c.recordCaption, CAPTION_CONTAINS), c.windowCaption), c.contains);
        EXPECT_EQ(captionMatches(record(c.recordCaption, CAPTION_EQUALS), c.windowCaption), c.equals);
        EXPECT_FALSE(captionMatches(record(c.recordCaption, 4), c.windowCaption));
        EXPECT_FALSE(captionMatches(record(c.recordCaption, -1), c.windowCaption));
    }
}

TEST(KeyEventLookup, CountsMatchesInListOrder) {
    const std::vector<WindowKeyEventEntry> records{record(u"Edit", CAPTION_CONTAINS, 1),
                                                   record(u"Other", CAPTION_EQUALS, 2),
                                                   record(u"Notepad", CAPTION_ENDS_WITH, 3)};
    EXPECT_EQ(findKeyEvent(records, u"Edit - Notepad", 0).pasteKeyCode, 1u);
    EXPECT_EQ(findKeyEvent(records, u"Edit - Notepad", 1).pasteKeyCode, 3u);
    const KeyEventEntry none = findKeyEvent(records, u"Edit - Notepad", 2);
    EXPECT_EQ(none.method, KEYEVENT_METHOD_NO_MATCH);
    EXPECT_EQ(none.pasteKeyCode, 86u);  // otherwise the defaults

    EXPECT_EQ(findWindowKeyEventEntry(records, u"Edit - Notepad").keyEvent.pasteKeyCode, 1u);
    EXPECT_EQ(findWindowKeyEventEntry(records, u"Other").captionMatchCondition, CAPTION_EQUALS);
    EXPECT_EQ(findWindowKeyEventEntry(records, u"Calculator").captionMatchCondition, CAPTION_NO_MATCH);
    EXPECT_EQ(findWindowKeyEventEntry({}, u"").captionMatchCondition, CAPTION_NO_MATCH);
    EXPECT_EQ(findKeyEvent({}, u"", 0).method, KEYEVENT_METHOD_NO_MATCH);
}

TEST(CopyLimit, UnitsOf1024CodeUnits) {
    struct Case {
        std::int32_t limit;
        std::size_t length;
        bool accepted;
    };
    const Case cases[] = {{0, 0, true},
                          {0, 1, false},
                          {1, 1024, true},
                          {1, 1025, false},
                          {-1, 1u << 30, true},
                          {-5, 10, true},
                          {2147483647, 1u << 30, true}};
    for (const Case& c : cases)
        EXPECT_EQ(copyLimitAccepts(c.limit, c.length), c.accepted) << c.limit << " " << c.length;
}

TEST(KeyEventJson, ReadsEachFieldWithItsDefault) {
    // Fractions are cut and -1 wraps to 0xFFFFFFFF in the unsigned modifier, while param2 keeps
    // its sign. The text in paste.delay and the number in paste.message are wrong types and leave
    // the defaults.
    const KeyEventEntry read = readKeyEventEntry(json::parse(R"({"method": 2, "copy.keyCode": 67.5,
        "copy.keyModifier": -1, "paste.delay": "slow", "paste.keyCode": 45,
        "copy.message": {"id": 273, "param1": 57634.9, "param2": -2},
        "paste.message": 7})"));
    KeyEventEntry expected;
    expected.method = 2;
    expected.copyKeyCode = 67;
    expected.copyKeyModifier = 0xFFFFFFFF;
    expected.pasteKeyCode = 45;
    expected.copyMessageId = 273;
    expected.copyMessageParam1 = 57634;
    expected.copyMessageParam2 = -2;
    EXPECT_EQ(read, expected);

    // Input that is no object reads as a default entry, so callers need no separate check.
    EXPECT_EQ(readKeyEventEntry(json::array()), KeyEventEntry{});
    EXPECT_EQ(readKeyEventEntry(nullptr), KeyEventEntry{});
    EXPECT_EQ(readKeyEventEntry(json::parse(R"({"copy.message": {}})")), KeyEventEntry{});
}

TEST(KeyEventJson, RecordsByWindowSkipWhatIsNotAnObject) {
    const auto records = readWindowKeyEvents(json::parse(R"([
        {"caption": "Notepad", "captionMatchCondition": 1, "copyLimit": 0,
         "keyEvent": {"paste.keyCode": 45, "paste.keyModifier": 4}},
        "stray", 5, null, [],
        {"caption": 3, "keyEvent": "none"}])"));
    // Four of the six elements are no objects and are dropped. The last is an object with unusable
    // members, so it stays as a default record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].caption, u"Notepad");
    EXPECT_EQ(records[0].captionMatchCondition, CAPTION_ENDS_WITH);
    EXPECT_EQ(records[0].copyLimit, 0);
    EXPECT_EQ(records[0].keyEvent.pasteKeyCode, 45u);
    EXPECT_EQ(records[0].keyEvent.pasteKeyModifier, 4u);
    EXPECT_EQ(records[0].keyEvent.copyMessageId, 0u);  // no "copy.message": 0, 0, 0
    EXPECT_EQ(records[1], WindowKeyEventEntry{});
    // Only an array holds records; another type gives an empty list.
    EXPECT_TRUE(readWindowKeyEvents(json::object()).empty());
}

TEST(KeyEventJson, RecordsWriteBackAsTheyWereRead) {
    std::vector<WindowKeyEventEntry> records{record(u"\u30E1\u30E2\u5E33", CAPTION_EQUALS, 45)};
    records[0].keyEvent.method = KEYEVENT_METHOD_MESSAGE;
    records[0].keyEvent.pasteMessageId = 0x302;
    records[0].keyEvent.pasteMessageParam2 = -7;
    records[0].copyLimit = 3;
    const json written = windowKeyEventsToJson(records);
    // Comparing whole records catches a field that is written but not read back, or the reverse,
    // provided its value here differs from the default.
    EXPECT_EQ(readWindowKeyEvents(written), records);
    // An empty list is written as null, not as an empty array.
    EXPECT_TRUE(windowKeyEventsToJson({}).is_null());
    EXPECT_EQ(written[0]["keyEvent"].size(), 9u);
}

TEST(KeyName, NamesThroughTheLayoutWithExtendedKeys) {
    test::FakePlatform platform;
    CInit init;
    EXPECT_EQ(init.getKeyName(0x41), u"");  // no platform yet
    init.readAllInitData(platform);
    init.keyboardLayout = 0x0411;
    auto& input = platform.inputFake;
    input.scanCodes = {{{0x0411, 0x41}, 0x1E}, {{0x0411, 0x2E}, 0x53}, {{0x0411, 0x6E}, 0x53}, {{0x0409, 0x42}, 0x30}};
    input.keyNames = {{{0x1E, false}, u"A"}, {{0x53, true}, u"Delete"}, {{0x53, false}, u"Num Del"}};
    EXPECT_EQ(init.getKeyName(0x41), u"A");
    EXPECT_EQ(init.getKeyName(0x2E), u"Delete");   // VK_DELETE: extended form
    EXPECT_EQ(init.getKeyName(0x6E), u"Num Del");  // VK_DECIMAL: plain form, same scan code
    EXPECT_EQ(init.getKeyName(0x42), u"");         // no scan code in this layout
    input.keyNameRequests.clear();
    for (int vk : {33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 93, 144, 32, 41, 44, 47, 92, 145}) {
        input.scanCodes[{0x0411, vk}] = 1;
        init.getKeyName(vk);
    }
    std::vector<bool> extended;
    for (const auto& request : input.keyNameRequests) extended.push_back(request.second);
    EXPECT_EQ(extended, (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, true, true,
                                           false, false, false, false, false, false}));
}

// Consoles are told by their class: their caption is whatever their program sets.
TEST(WindowClassRecords, MatchTheClassExactlyAndNeverACaption) {
    const std::vector<WindowKeyEventEntry> records = shippedWindowKeyEvents();
    ASSERT_EQ(records.size(), 2u);
    const KeyEventEntry windows = findKeyEvent(records, u"C:\\Windows\\system32\\cmd.exe", u"ConsoleWindowClass", 0);
    EXPECT_EQ(windows.method, KEYEVENT_METHOD_MESSAGE);
    EXPECT_EQ((std::pair{windows.pasteMessageId, windows.pasteMessageParam1}), (std::pair{0x111u, 0xFFF1u}));
    EXPECT_EQ((std::pair{windows.copyMessageId, windows.copyMessageParam1}), (std::pair{0x111u, 0xFFF0u}));
    const KeyEventEntry wine = findKeyEvent(records, u"cmd.exe", u"WineConsoleClass", 0);
    EXPECT_EQ((std::pair{wine.pasteMessageId, wine.pasteMessageParam1}), (std::pair{0x111u, 0x112u}));
    EXPECT_EQ(findKeyEvent(records, u"cmd.exe", u"WineConsoleClass", 1).method, KEYEVENT_METHOD_NO_MATCH);

    struct Case {
        const char16_t* caption;
        const char16_t* windowClass;
    };
    for (const Case c : {Case{u"ConsoleWindowClass", u"Notepad"},  // the caption does not count
                         Case{u"x", u"consolewindowclass"},        // nor another case
                         Case{u"x", u"ConsoleWindowClass2"}, Case{u"ConsoleWindowClass", u""}}) {
        EXPECT_EQ(findKeyEvent(records, c.caption, c.windowClass, 0).method, KEYEVENT_METHOD_NO_MATCH)
            << toUtf8(c.caption) << " " << toUtf8(c.windowClass);
        EXPECT_EQ(findWindowKeyEventEntry(records, c.caption, c.windowClass).captionMatchCondition, CAPTION_NO_MATCH);
    }
    // The settings file keeps the condition as it is: older versions match nothing with it.
    EXPECT_EQ(readWindowKeyEvents(windowKeyEventsToJson(records)), records);
}

}  // namespace v3
