#include "core/data/LaunchConsent.h"

#include "core/data/Titles.h"

namespace v3 {

namespace {

// Calls `line` with each line of `options` (without its line feed and a carriage return
// before it) and where it starts and ends, line feed included.
template <typename Visit>
void forEachLine(TextView options, Visit visit) {
    for (std::size_t start = 0; start < options.size();) {
        const std::size_t feed = options.find(u'\n', start);
        const std::size_t end = feed == TextView::npos ? options.size() : feed + 1;
        TextView line = options.substr(start, (feed == TextView::npos ? options.size() : feed) - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        visit(line, start, end);
        start = end;
    }
}

bool isConsentLine(TextView line) { return line == TextView(LAUNCH_ASK_LINE); }

}  // namespace

bool holdsLaunch(TextView data) {
    return data.find(u"$SHELL<") != TextView::npos || data.find(u"$RELATE<") != TextView::npos ||
           data.find(u"$PLUG-IN<") != TextView::npos;
}

bool asksBeforeLaunch(const DataEntry& entry) {
    bool asks = false;
    forEachLine(entry.options.get(),
                [&](TextView line, std::size_t, std::size_t) { asks = asks || isConsentLine(line); });
    return asks;
}

Text optionsWithoutConsent(TextView options) {
    Text kept;
    forEachLine(options, [&](TextView line, std::size_t start, std::size_t end) {
        if (!isConsentLine(line)) kept += options.substr(start, end - start);
    });
    return kept;
}

void allowLaunches(DataEntry& entry) { entry.options.set(optionsWithoutConsent(entry.options.get())); }

bool markOutsideLaunch(DataEntry& entry) {
    if (!entry.isData() || !holdsLaunch(entry.data)) return false;
    entry.icon = decideIcon(entry.data);
    if (asksBeforeLaunch(entry)) return true;
    // First, with its own line break, so that removing the line gives the options back as they were.
    entry.options.set(Text(LAUNCH_ASK_LINE) + (entry.options.empty() ? u"" : u"\r\n") + entry.options.get());
    return true;
}

std::size_t markOutsideLaunches(DataList& list) {
    std::size_t launching = 0;
    for (DataEntry& entry : list)
        if (markOutsideLaunch(entry)) ++launching;
    return launching;
}

}  // namespace v3
