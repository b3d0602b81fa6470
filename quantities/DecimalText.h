// A plain decimal number at the start of a text: an optional sign, digits with at most one
// point ("12", "12.5", ".5", "12."), no exponent, no "inf" or "nan"; and such a number written,
// as printf writes it, for the tables that write many of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwell {

struct DecimalScan {
  double value = 0;         // the double nearest the text
  std::size_t length = 0;   // bytes taken
  bool fraction = false;    // a point was written
  bool sign = false;        // a sign was written
};

// Empty when the text does not start with such a number, when a sign is written but not allowed,
// or when the number is too large for a double.
std::optional<DecimalScan> scanDecimal(std::string_view text, bool allowSign);

// Appends value with `decimals` digits after the point, right-aligned in `width` columns, a '+' on
// a value that is not negative when withSign: byte for byte what printf's "%+*.*f" (or "%*.*f")
// writes in the C locale (the exact binary value rounded half to even at the last digit, "-0.0"
// for a negative value that rounds to zero, "inf" and "nan" as printf spells them), through
// std::to_chars, which is specified to give printf's digits. decimals in [0, 17].
void appendFixed(std::string& text, double value, int decimals, int width = 0, bool withSign = false);
std::string fixedText(double value, int decimals, int width = 0, bool withSign = false);

// Appends value in at least `digits` figures (>= 0), zeros in front: printf's "%0*lld" (a
// negative value's minus sign counts among the figures).
void appendZeroPadded(std::string& text, long long value, int digits);

}  // namespace tarnwell
