#pragma once
// Colour values: 0xRRGGBB numbers (red in bits 16 to 23), the order in which the
// digits are written. Windows drawing calls take COLORREF (red in bits 0 to 7), so
// every value passes through toColorRef on its way to a drawing call.
#include <cstdint>
#include <string>
#include <string_view>

namespace v3 {

using ColorValue = std::uint32_t;

// "#rgb" or "#rrggbb", either case, white space around allowed; anything else is 0 (black).
ColorValue parseColor(std::string_view utf8);

// "#" and six lower-case hexadecimal digits. Bits 24 to 31 are ignored.
std::string formatColor(ColorValue value);

// Exchanges the red and blue bytes; applied twice it gives the value back.
std::uint32_t toColorRef(ColorValue value);

// Each channel multiplied by the factor, truncated toward zero, at most 255.
ColorValue scaleColor(ColorValue value, double factor);

}  // namespace v3
