#pragma once
// Times of records as text, "2026-01-31T12:00:00Z" (UTC, to the second), for formats a
// person reads and edits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace v3data {

std::string formatIsoTime(std::int32_t secondsSince1970);
// Exactly the form formatIsoTime writes; nothing for any other text or a time outside
// the 32-bit range.
std::optional<std::int32_t> parseIsoTime(std::string_view text);

}  // namespace v3data
