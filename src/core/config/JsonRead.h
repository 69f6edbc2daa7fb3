#pragma once
// Reading one member of a JSON value with a fallback: a missing member or one of
// the wrong JSON type gives the fallback, never an error.
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Text.h"

namespace v3 {

// The member as a double when `value` is an object holding a JSON number of any kind.
double getNumber(const nlohmann::json& value, std::string_view key, double fallback);
// The member only when it is a JSON boolean (a number is not taken as one).
bool getBool(const nlohmann::json& value, std::string_view key, bool fallback);
// The member only when it is a JSON string, decoded to UTF-16.
Text getString(const nlohmann::json& value, std::string_view key, const Text& fallback);
// Appends the string elements of an array member; other elements are skipped, and a
// missing or non-array member leaves the list as it is.
void getStringList(const nlohmann::json& value, std::string_view key, std::vector<Text>& list);

// A number read with getNumber turned into a signed member: truncated toward zero,
// held to the 32-bit range. Not finite: `fallback`.
std::int32_t toInt32(double number, std::int32_t fallback);
// Turned into an unsigned member: truncated toward zero, the low 32 bits kept
// (so -1 gives 0xFFFFFFFF). Not finite: `fallback`.
std::uint32_t toUint32(double number, std::uint32_t fallback);

}  // namespace v3
