// The 16-digit decimal form of a double: its exact decimal value rounded half up to 16
// significant digits, trailing zeros dropped. Shared by the free-form number text of the field
// entry and the number templates of the result screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarnwell {

inline constexpr int decimalFormDigits = 16;

// The form's digits are held in the record itself: making one never allocates.
struct DecimalDigits {
  char buffer[decimalFormDigits] = {'0'};
  int count = 1;     // 1 to 16 digits, no trailing zeros; "0" for zero
  int exponent = 0;  // power of ten of the last digit: the magnitude is digits x 10^exponent

  std::string_view digits() const { return {buffer, static_cast<std::size_t>(count)}; }
};

// The form of a magnitude: exact for every finite double (the digits are those of the exact
// binary value, not of a shortest text). magnitude must not be negative (the sign is the
// caller's); a non-finite value is taken as the largest double.
DecimalDigits decimalForm(double magnitude);

// The same form as one integer, where that is quick: for 2^-19 <= magnitude < 2^52 (about
// 1.9e-6 to 4.5e15, every angle, term and distance of a sight) the form is digits x 10^exponent
// with 10^15 <= digits < 10^16, its trailing zeros kept (30 is 3000000000000000 x 10^-14).
struct DecimalInteger {
  std::uint64_t digits = 0;
  int exponent = 0;
};
// False outside that range (zero, a subnormal, a tiny or huge or non-finite magnitude):
// decimalForm then. Exact: the same rounding and digits as decimalForm.
bool decimalInteger(double magnitude, DecimalInteger& form);

// Adds one to the decimal digits digits[0..count); a carry through nines leaves zeros. True when
// the carry ran out of the first digit: the digits then stand for 10^count, and the caller writes
// the leading "1". The rounding of the form and of the number templates.
bool incrementDigits(char* digits, std::size_t count);

}  // namespace tarnwell
