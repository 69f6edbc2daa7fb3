/*
 * Translates kinds and icons to words and back by searching two small tables. Both directions use
 * the same table, so they cannot disagree; names must match exactly, including case, and an
 * unknown one gives nothing.
 */
#include "dataplugin/Names.h"

#include <iterator>

#include "vrilo3_data_plugin.h"

namespace v3data {

namespace {

struct KindName {
    std::string_view name;
    std::uint32_t bit;
};
constexpr KindName kKinds[] = {{"data", VRILO3_KIND_PERMANENT},
                               {"onetime", VRILO3_KIND_ONETIME},
                               {"folder", VRILO3_KIND_FOLDER},
                               {"history", VRILO3_KIND_HISTORY}};

// The position is the value: entry i names icon i + kFirstIcon, so "datetime" at index 2 is icon
// 1. Inserting or reordering entries would change what existing names mean.
constexpr std::string_view kIcons[] = {"auto",      "regular",   "datetime", "shell", "open",
                                       "selection", "clipboard", "plugin",   "keys"};
constexpr std::int32_t kFirstIcon = -1;

}  // namespace

std::optional<std::string_view> kindName(std::uint32_t kind) {
    // The expanded flag is masked out first; what remains must equal one entry, so two kind bits
    // together have no name.
    for (const KindName& entry : kKinds)
        if (entry.bit == (kind & ~VRILO3_KIND_EXPANDED)) return entry.name;
    return std::nullopt;
}

std::optional<std::uint32_t> kindFromName(std::string_view name) {
    for (const KindName& entry : kKinds)
        if (entry.name == name) return entry.bit;
    return std::nullopt;
}

std::optional<std::string_view> iconName(std::int32_t icon) {
    const std::int32_t index = icon - kFirstIcon;
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kIcons))) return std::nullopt;
    return kIcons[index];
}

std::optional<std::int32_t> iconFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kIcons); ++i)
        if (kIcons[i] == name) return static_cast<std::int32_t>(i) + kFirstIcon;
    return std::nullopt;
}

}  // namespace v3data
