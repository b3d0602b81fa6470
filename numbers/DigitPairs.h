// The texts "00" to "99" in one table, for the number writers that put down a value's digits two
// at a time (the decimal form's sixteen digits, a number template's integer part).
#pragma once

#include <cstdint>
#include <cstring>

namespace tarnwell {

inline constexpr std::uint32_t digitPairCount = 100;

struct DigitPairs {
  char text[2 * digitPairCount];
  constexpr DigitPairs() : text() {
    constexpr std::uint32_t base = 10;
    for (std::uint32_t i = 0; i < digitPairCount; ++i) {
      text[2 * i] = static_cast<char>('0' + i / base);
      text[2 * i + 1] = static_cast<char>('0' + i % base);
    }
  }
};
inline constexpr DigitPairs digitPairs;

// The two digits of value (0 to 99, leading zero kept) at out[0] and out[1].
inline void writeTwoDigits(char* out, std::uint32_t value) { std::memcpy(out, digitPairs.text + 2 * value, 2); }

}  // namespace tarnwell
