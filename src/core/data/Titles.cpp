#include "core/data/Titles.h"

#include <algorithm>
#include <initializer_list>

#include "core/data/DataEntry.h"

namespace v3 {

namespace {

bool containsAny(TextView data, std::initializer_list<TextView> markers) {
    return std::any_of(markers.begin(), markers.end(), [data](TextView m) { return data.find(m) != TextView::npos; });
}

void removeAll(Text& text, TextView what) {
    Text out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(what, from)) != Text::npos; from = at + what.size())
        out.append(text, from, at - from);
    out.append(text, from);
    text.swap(out);
}

bool isTitleSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

}  // namespace

std::int8_t decideIcon(TextView data) {
    if (containsAny(data, {u"<vrilo2MACRO_KEY>", u"<vriloMACRO_KEY>"})) return ICON_KEYPRESS;
    if (!containsAny(data, {u"<vrilo2MACRO>", u"<vriloMACRO>"})) return -1;
    // From here the first match wins: a macro holding both $CLIP and $Y gets ICON_CLIPBOARD,
    // because the date markers are tried last.
    if (containsAny(data, {u"$PLUG-IN<"})) return ICON_PLUGIN;
    if (containsAny(data, {u"$SHELL<"})) return ICON_SHELL;
    if (containsAny(data, {u"$RELATE<"})) return ICON_RELATE;
    if (containsAny(data, {u"$SEL"})) return ICON_SELECTION;
    if (containsAny(data, {u"$CLIP"})) return ICON_CLIPBOARD;
    if (containsAny(data, {u"$Y", u"$y", u"$WH", u"$MM", u"$M", u"$D", u"$ddd", u"$dd", u"$d", u"$H", u"$h", u"$m",
                           u"$s", u"$ampm", u"$AMPM"}))
        return ICON_DATETIME;
    return -1;
}

Text makeTitle(TextView text, int maxLength) {
    // The cut comes first, so characters removed later still use up the 256: a text opening with
    // 256 line feeds gets an empty title.
    Text title(text.substr(0, 256));
    removeAll(title, u"\u3000");
    removeAll(title, u"\r\n");
    removeAll(title, u"\r");
    removeAll(title, u"\n");
    std::replace(title.begin(), title.end(), u'\t', u' ');

    Text single;
    single.reserve(title.size());
    for (char16_t c : title)
        if (!(c == u' ' && !single.empty() && single.back() == u' ')) single.push_back(c);

    std::size_t begin = 0;
    std::size_t end = single.size();
    while (begin < end && isTitleSpace(single[begin])) ++begin;
    while (end > begin && isTitleSpace(single[end - 1])) --end;
    // Clamped before the cast, which would turn -1 into a huge limit.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
    return single.substr(begin, std::min(end - begin, limit));
}

}  // namespace v3
