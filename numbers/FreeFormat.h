#pragma once

#include <cstddef>
#include <string>

namespace tarnwell {

// No free-form text is longer: a sign, sixteen digits, the point or the zeros after it, "D+308"
// and the blank.
inline constexpr std::size_t freeTextRoom = 32;

// The free-form text of a double: "-" or a blank, the digits of the 16-digit decimal form in
// fixed or "D" exponent form, one trailing blank (30 gives " 30 ", 0.5 gives " .5 ").
std::string formatFree(double value);

// The same text written at out, which has room for freeTextRoom bytes; returns its end.
char* writeFree(char* out, double value);

}  // namespace tarnwell
