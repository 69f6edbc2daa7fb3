#include "core/config/JsonRead.h"

#include <cmath>
#include <limits>

namespace v3 {

namespace {

// The pointer leads into value and is null for an absent key or a non-object.
const nlohmann::json* findMember(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

}  // namespace

// A double holds every 32-bit integer exactly, so such values lose nothing on the way.
double getNumber(const nlohmann::json& value, std::string_view key, double fallback) {
    const nlohmann::json* member = findMember(value, key);
    return member && member->is_number() ? member->get<double>() : fallback;
}

bool getBool(const nlohmann::json& value, std::string_view key, bool fallback) {
    const nlohmann::json* member = findMember(value, key);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

Text getString(const nlohmann::json& value, std::string_view key, const Text& fallback) {
    const nlohmann::json* member = findMember(value, key);
    return member && member->is_string() ? fromUtf8(member->get_ref<const std::string&>()) : fallback;
}

void getStringList(const nlohmann::json& value, std::string_view key, std::vector<Text>& list) {
    const nlohmann::json* member = findMember(value, key);
    if (!member || !member->is_array()) return;
    for (const nlohmann::json& element : *member)
        if (element.is_string()) list.push_back(fromUtf8(element.get_ref<const std::string&>()));
}

std::int32_t toInt32(double number, std::int32_t fallback) {
    if (!std::isfinite(number)) return fallback;
    const double whole = std::trunc(number);
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

std::uint32_t toUint32(double number, std::uint32_t fallback) {
    if (!std::isfinite(number)) return fallback;
    // fmod is exact, so this is the low 32 bits of the whole number in two's complement.
    constexpr double modulus = 4294967296.0;
    double low = std::fmod(std::trunc(number), modulus);
    // fmod keeps the sign of its input: -4294967298 leaves -2, and adding the modulus gives
    // 4294967294.
    if (low < 0) low += modulus;
    return static_cast<std::uint32_t>(low);
}

}  // namespace v3
