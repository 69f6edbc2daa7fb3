#pragma once
// printf-style formatting of UTF-16 texts: the message texts of the program carry
// %s, %d, %u, %x and %02d placeholders, and the translations keep them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>

#include "base/Text.h"

namespace v3 {

class FormatArg {
public:
    template <typename T>
    requires std::is_integral_v<T> FormatArg(
        T v) {  // NOLINT(google-explicit-constructor): arguments convert like printf's
        if constexpr (std::is_signed_v<T>) value_ = static_cast<std::int64_t>(v);
        else value_ = static_cast<std::uint64_t>(v);
    }
    FormatArg(double v) : value_(v) {}
    FormatArg(TextView v) : value_(Text(v)) {}
    FormatArg(const Text& v) : value_(v) {}
    FormatArg(const char16_t* v) : value_(Text(v ? v : u"")) {}

    const std::variant<std::int64_t, std::uint64_t, double, Text>& value() const { return value_; }

private:
    std::variant<std::int64_t, std::uint64_t, double, Text> value_;
};

// Applies a printf format (flags - 0 + space #, width, precision, d i u x X o c s f %)
// to the arguments. A missing argument formats as empty; an extra one is ignored.
Text formatList(TextView format, std::initializer_list<FormatArg> args);

template <typename... Args>
Text formatText(TextView format, const Args&... args) {
    return formatList(format, {FormatArg(args)...});
}

}  // namespace v3
