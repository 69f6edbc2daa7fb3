// The decisions of the settings dialog that need no window: key conversions and texts,
// the stealth list, the style file, the sound path, number fields, the sign-in entry.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/settings/HotkeyFlags.h"
#include "core/settings/KeyEventText.h"
#include "core/settings/LogonStart.h"
#include "core/settings/SoundPath.h"
#include "core/settings/StealthList.h"
#include "core/settings/StyleFields.h"
#include "core/settings/WholeNumber.h"
#include "support/FakePlatform.h"

namespace v3 {
namespace {

TEST(HotkeyFlags, ModifiersAndControlFlagsConvertBothWays) {
    struct Case {
        unsigned modifiers;  // 1 Alt, 2 Ctrl, 4 Shift
        unsigned flags;      // 1 Shift, 2 Ctrl, 4 Alt
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 4}, Case{2, 2}, Case{4, 1}, Case{3, 6}, Case{5, 5}, Case{6, 3}, Case{7, 7}}) {
        EXPECT_EQ(hotkeyControlFlags(c.modifiers), c.flags) << c.modifiers;
        EXPECT_EQ(modifiersOfHotkeyControl(c.flags), c.modifiers) << c.flags;
    }
    EXPECT_EQ(modifiersOfHotkeyControl(HOTKEY_FLAG_EXT | HOTKEY_FLAG_ALT), 1u);  // the extended flag has no bit
}

TEST(HotkeyFlags, ControlValueCarriesTheKeyAndTheByWindowExtendedMark) {
    EXPECT_EQ(hotkeyControlValue({88, 1}), 0x0458u);        // Alt+X
    EXPECT_EQ(hotkeyControlValue({0x156, 2}), 0x0256u);     // only the low byte of the code
    EXPECT_EQ(hotkeyControlValue({86, 2}, true), 0x0A56u);  // V is below 96: extended
    EXPECT_EQ(hotkeyControlValue({95, 0}, true), 0x085Fu);
    EXPECT_EQ(hotkeyControlValue({96, 2}, true), 0x0260u);  // numpad 0 and above: not
    EXPECT_EQ(hotkeyControlValue({86, 2}, false), 0x0256u);
    EXPECT_EQ(storedKeyOfControl(0x0A56), (StoredKey{86, 2}));  // the mark goes when stored
    EXPECT_EQ(storedKeyOfControl(0x0756), (StoredKey{86, 7}));
    EXPECT_EQ(storedKeyOfControl(0), (StoredKey{0, 0}));
}

TEST(KeyEventText, ModifiersInFixedOrderBeforeTheKeyName) {
    EXPECT_EQ(keyEventKeyText(6, u"C"), u"Ctrl+Shift+C");
    EXPECT_EQ(keyEventKeyText(1, u"F1"), u"Alt+F1");
    EXPECT_EQ(keyEventKeyText(7, u"V"), u"Ctrl+Shift+Alt+V");
    EXPECT_EQ(keyEventKeyText(0, u"Insert"), u"Insert");
    EXPECT_EQ(conditionTextId(0, 62240), 62240);
    EXPECT_EQ(conditionTextId(3, 62240), 62243);
    EXPECT_EQ(conditionTextId(4, 62240), 62244);  // the window class
    EXPECT_EQ(conditionTextId(5, 62240), 0);
    EXPECT_EQ(conditionTextId(-1, 62240), 0);
}

TEST(KeyEventText, MessagesShowAndReadAsThreeHexadecimalNumbers) {
    EXPECT_EQ(messageNumbersText({0x111, 0xFFF1, 0}), u"111,fff1,0");
    EXPECT_EQ(messageNumbersText({0x302, 0, -1}), u"302,0,ffffffff");
    struct Case {
        const char16_t* text;
        std::optional<MessageNumbers> read;
    };
    const Case cases[] = {
        {u"111,fff1,0", MessageNumbers{0x111, 0xFFF1, 0}},
        {u" 0x302 , 0X0,ffffffff ", MessageNumbers{0x302, 0, -1}},
        {u"111,112", std::nullopt},      // a number missing
        {u"111,112,0,0", std::nullopt},  // one too many
        {u"111,,0", std::nullopt},
        {u"g,0,0", std::nullopt},          // not hexadecimal
        {u"100000000,0,0", std::nullopt},  // more than 32 bits
        {u"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMessageNumbers(c.text), c.read) << toUtf8(c.text);
}

// The arguments are the deleted row and the index of the last row before the deletion; -1 means
// that no row is selected.
TEST(KeyEventText, DeletingTheLastRowSelectsTheRowAboveAndAMiddleRowNone) {
    EXPECT_EQ(rowSelectedAfterDelete(2, 2), 1);   // rows 0 1 2, the last went
    EXPECT_EQ(rowSelectedAfterDelete(1, 2), -1);  // the middle went
    EXPECT_EQ(rowSelectedAfterDelete(0, 0), -1);  // the only row went
}

// addStealthName returns the index at which the name was inserted, or nullopt when the list stays
// as it was. A later insert can shift earlier names, so an index holds only until the next one.
TEST(StealthList, NamesAreTrimmedSortedAndKeptOnceWhateverTheirCase) {
    std::vector<Text> names;
    EXPECT_EQ(addStealthName(names, u"  notepad.exe \t"), 0u);
    // A name that differs only in case is a duplicate, and the spelling entered first stays in the
    // list.
    EXPECT_EQ(addStealthName(names, u"NOTEPAD.EXE"), std::nullopt);
    EXPECT_EQ(addStealthName(names, u"KeePass.exe"), 0u);
    // A full path is sorted by its whole text, so it stands under C and not under vault.exe.
    EXPECT_EQ(addStealthName(names, u"C:\\Tools\\vault.exe"), 0u);
    EXPECT_EQ(addStealthName(names, u"zeta.exe"), 3u);
    EXPECT_EQ(addStealthName(names, u"   "), std::nullopt);
    // The ideographic space is trimmed like a blank, which leaves an empty name.
    EXPECT_EQ(addStealthName(names, u"\u3000"), std::nullopt);
    EXPECT_EQ(names, (std::vector<Text>{u"C:\\Tools\\vault.exe", u"KeePass.exe", u"notepad.exe", u"zeta.exe"}));
    EXPECT_EQ(sortedStealthNames({u"b.exe", u"A.exe", u"c.exe"}), (std::vector<Text>{u"A.exe", u"b.exe", u"c.exe"}));
    EXPECT_FALSE(stealthNameAddable(u" \t "));
    EXPECT_TRUE(stealthNameAddable(u" x "));
}

TEST(StyleFile, MembersFillTheirFieldsByTheRules) {
    const std::vector<Text> fonts{u"Tahoma", u"MS Shell Dlg", u"Arial"};
    const StyleFields before{u"000000", u"ffffff", u"000000", 0, u"100", u"icons.bmp"};
    struct Case {
        const char* file;
        StyleFields expected;
        StyleFileResult result;
    };
    const StyleFileResult applied = StyleFileResult::Applied;
    const Case cases[] = {
        {R"({"borderColor": "#f90", "backgroundColor": "#102030", "textColor": "#ABCDEF"})",
         {u"ff9900", u"102030", u"abcdef", 0, u"100", u"icons.bmp"},
         applied},
        {R"({"fontSize": 120.7, "fontName": "arial", "iconFile": "dark.bmp"})",
         {u"000000", u"ffffff", u"000000", 2, u"120", u"dark.bmp"},
         applied},
        {R"({"fontSize": -0.5})", {u"000000", u"ffffff", u"000000", 0, u"0", u"icons.bmp"}, applied},  // truncates to 0
        {R"({"fontSize": -1, "fontName": "Comic", "borderColor": "", "iconFile": 5})", before, applied},
        {R"({"fontSize": "120", "textColor": 255})", before, applied},  // wrong types count as missing
        // Files that change nothing say why.
        {R"({"borderColor": "#f90",)", before, StyleFileResult::NotJson},
        {"", before, StyleFileResult::NotJson},
        {R"(["borderColor"])", before, StyleFileResult::NotObject},
    };
    for (const Case& c : cases) {
        StyleFields fields = before;
        EXPECT_EQ(applyStyleFile(c.file, fonts, fields), c.result) << c.file;
        EXPECT_EQ(fields.borderColor, c.expected.borderColor) << c.file;
        EXPECT_EQ(fields.backgroundColor, c.expected.backgroundColor) << c.file;
        EXPECT_EQ(fields.textColor, c.expected.textColor) << c.file;
        EXPECT_EQ(fields.fontIndex, c.expected.fontIndex) << c.file;
        EXPECT_EQ(fields.fontSize, c.expected.fontSize) << c.file;
        EXPECT_EQ(fields.iconFile, c.expected.iconFile) << c.file;
    }
}

TEST(StyleFile, FontListHoldsEachFamilyOnceInListedOrder) {
    std::vector<Text> names;
    for (const char16_t* family : {u"DejaVu Sans", u"Tahoma", u"@MS Gothic", u"DejaVu Sans", u"tahoma", u"Tahoma"})
        addFontFamily(names, family);
    EXPECT_EQ(names, (std::vector<Text>{u"DejaVu Sans", u"Tahoma", u"tahoma"}));
}

// Writing pads to six lower-case digits. Reading skips leading blanks, accepts a 0x prefix and
// needs at least one digit, so that nullopt stays distinct from black, which is 0.
TEST(StyleFile, ColourFieldsReadAsHexadecimalNumbers) {
    EXPECT_EQ(colorFieldText(0xff0000), u"ff0000");
    EXPECT_EQ(colorFieldText(0x0000ab), u"0000ab");
    EXPECT_EQ(parseColorField(u"ff0000"), 0xff0000u);
    EXPECT_EQ(parseColorField(u"  0xABC"), 0xabcu);
    EXPECT_EQ(parseColorField(u"12zz"), 0x12u);  // up to the first other character
    EXPECT_EQ(parseColorField(u"zz12"), std::nullopt);
    EXPECT_EQ(parseColorField(u""), std::nullopt);
    EXPECT_EQ(parseColorField(u"0x"), 0u);  // the zero alone
}

// The folder is compared whatever its case and with its closing backslash, which keeps "C:\Vrilo3
// Old" from counting as inside. The bare folder path stays whole, since cutting it would leave an
// empty setting.
TEST(SoundPath, InsideTheProgramFolderStoredRelativeToIt) {
    const Text appPath = u"C:\\Vrilo3\\";
    EXPECT_EQ(soundPathForSetting(u"C:\\Vrilo3\\sounds\\in.wav", appPath), u"sounds\\in.wav");
    EXPECT_EQ(soundPathForSetting(u"c:\\VRILO3\\in.wav", appPath), u"in.wav");
    EXPECT_EQ(soundPathForSetting(u"D:\\Media\\in.wav", appPath), u"D:\\Media\\in.wav");
    EXPECT_EQ(soundPathForSetting(u"C:\\Vrilo3 Old\\in.wav", appPath), u"C:\\Vrilo3 Old\\in.wav");
    EXPECT_EQ(soundPathForSetting(u"C:\\Vrilo3\\", appPath), u"C:\\Vrilo3\\");
}

// Blanks around the number and a sign are accepted, but blanks inside, a lone sign and any other
// character are not. The limits are those of 32 bits: 2147483647 passes and one more is refused.
// The full-width digit one does not count as a digit.
TEST(WholeNumber, OnlyWholeNumbersInRangeAreTaken) {
    struct Case {
        const char16_t* text;
        std::optional<std::int32_t> value;
    };
    for (const Case c : {Case{u"100", 100}, Case{u" -25 ", -25}, Case{u"+7", 7}, Case{u"0", 0},
                         Case{u"2147483647", 2147483647}, Case{u"-2147483648", INT32_MIN},
                         Case{u"2147483648", std::nullopt}, Case{u"99999999999999999999", std::nullopt},
                         Case{u"", std::nullopt}, Case{u"-", std::nullopt}, Case{u"12a", std::nullopt},
                         Case{u"1.5", std::nullopt}, Case{u"1 2", std::nullopt}, Case{u"\uff11", std::nullopt}})
        EXPECT_EQ(parseWholeNumber(c.text), c.value) << toUtf8(c.text);
}

TEST(WholeNumber, ARejectedFieldKeepsItsValueAndLaterFieldsAreStillStored) {
    std::int32_t first = 50, second = 50, third = 50;
    WholeNumberFields fields;
    // store changes the variable only when the text parses, and otherwise remembers the label for
    // the message.
    fields.store(u"-20", first, u"Copy Delay");
    fields.store(u"fast", second, u"Paste Delay");
    fields.store(u"300", third, u"Size limit");
    EXPECT_EQ(first, -20);  // negative delays are kept as entered
    EXPECT_EQ(second, 50);
    EXPECT_EQ(third, 300);
    EXPECT_EQ(fields.rejected(), std::vector<Text>{u"Paste Delay"});
    EXPECT_EQ(fields.rejectedList(), u"- Paste Delay");
}

// The fake's failing switch shows whether a write was tried: success while it is on means that
// applyLogonStart found nothing to change.
TEST(LogonStart, EntryFollowsTheChoiceAndIsWrittenOnlyWhenItDiffers) {
    test::FakePlatform platform;
    test::FakeSystem& system = platform.systemFake;
    system.programPath = u"C:\\Program Files\\Vrilo3\\vrilo3.exe";
    EXPECT_FALSE(logonStartRegistered(system));
    system.failLogonStart = true;  // nothing to write for an unticked box
    EXPECT_TRUE(applyLogonStart(system, false));
    // Here the entry is missing, so a write is needed and its failure is returned.
    EXPECT_FALSE(applyLogonStart(system, true));
    system.failLogonStart = false;
    EXPECT_TRUE(applyLogonStart(system, true));
    // The path is stored in quotes because it contains a space, at which a command line would
    // otherwise be split.
    EXPECT_EQ(system.logonStart[LOGON_START_NAME], u"\"C:\\Program Files\\Vrilo3\\vrilo3.exe\"");
    EXPECT_TRUE(logonStartRegistered(system));
    system.failLogonStart = true;  // already as wanted: left alone
    EXPECT_TRUE(applyLogonStart(system, true));
    system.failLogonStart = false;
    system.logonStart[LOGON_START_NAME] = u"\"D:\\old\\vrilo3.exe\"";  // a moved program is named again
    EXPECT_TRUE(applyLogonStart(system, true));
    EXPECT_EQ(system.logonStart[LOGON_START_NAME], u"\"C:\\Program Files\\Vrilo3\\vrilo3.exe\"");
    EXPECT_TRUE(applyLogonStart(system, false));
    EXPECT_FALSE(logonStartRegistered(system));
}

}  // namespace
}  // namespace v3
