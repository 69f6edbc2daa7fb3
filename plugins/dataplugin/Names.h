#pragma once
// The words with which text formats name kinds and icons, so that a person reading the
// file sees "folder" and "datetime" rather than bit values.
#include <cstdint>
#include <optional>
#include <string_view>

namespace v3data {

// "data", "onetime", "folder", "history" for exactly one kind bit; nothing for any other
// value. KIND_EXPANDED is not part of the name.
std::optional<std::string_view> kindName(std::uint32_t kind);
std::optional<std::uint32_t> kindFromName(std::string_view name);

// "auto" (-1), "regular" (0), "datetime", "shell", "open", "selection", "clipboard",
// "plugin", "keys" (7); nothing for other values.
std::optional<std::string_view> iconName(std::int32_t icon);
std::optional<std::int32_t> iconFromName(std::string_view name);

}  // namespace v3data
