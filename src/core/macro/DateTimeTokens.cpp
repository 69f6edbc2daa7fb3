#include <array>

#include "base/Format.h"
#include "core/macro/MacroSteps.h"

namespace v3 {

namespace {

constexpr std::array<const char16_t*, 12> kMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::array<const char16_t*, 7> kWeekdayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                          u"Thursday", u"Friday", u"Saturday"};
constexpr std::array<const char16_t*, 7> kWeekdayShortNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
// 日 月 火 水 木 金 土, and 午前 / 午後 below; escaped so any compiler reads them alike.
constexpr std::array<const char16_t*, 7> kWeekdayJapanese = {u"\u65E5", u"\u6708", u"\u706B", u"\u6C34",
                                                             u"\u6728", u"\u91D1", u"\u571F"};
constexpr const char16_t* kMorningJapanese = u"\u5348\u524D";
constexpr const char16_t* kAfternoonJapanese = u"\u5348\u5F8C";

// A clock that reports something out of range must not index past the tables.
template <std::size_t N>
const char16_t* pick(const std::array<const char16_t*, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : u"";
}

Text twoDigits(int value) { return formatText(u"%02d", value); }

}  // namespace

void replaceDateTimeTokens(MarkedText& macro, const LocalTime& now) {
    const bool afternoon = now.hour >= 12;
    // Longer tokens come before the shorter ones they begin with ("$MM" before "$M",
    // "$ddd" before "$dd" before "$d").
    const std::array<std::pair<const char16_t*, Text>, 14> tokens = {{
        {u"$Y", formatText(u"%04d", now.year)},
        {u"$y", twoDigits(now.year - 2000)},
        {u"$MM", pick(kMonthNames, now.month - 1)},
        {u"$M", twoDigits(now.month)},
        {u"$D", twoDigits(now.day)},
        {u"$ddd", pick(kWeekdayNames, now.weekday)},
        {u"$dd", pick(kWeekdayShortNames, now.weekday)},
        {u"$d", pick(kWeekdayJapanese, now.weekday)},
        {u"$H", twoDigits(now.hour)},
        {u"$h", twoDigits(afternoon ? now.hour - 12 : now.hour)},
        {u"$m", twoDigits(now.minute)},
        {u"$s", twoDigits(now.second)},
        {u"$ampm", afternoon ? kAfternoonJapanese : kMorningJapanese},
        {u"$AMPM", afternoon ? u"PM" : u"AM"},
    }};
    for (const auto& [token, replacement] : tokens) macro.replaceAll(token, MarkedText(replacement));
}

}  // namespace v3
