#include "numbers/DecimalForm.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/DigitPairs.h"

namespace tarnwell {

namespace {

__extension__ typedef unsigned __int128 Wide;  // the product of two 64-bit integers

constexpr std::uint64_t decimalBase = 10;
constexpr char lastDecimalDigit = '9';
constexpr std::uint64_t halfDigit = 5;
// One digit more than the form keeps: the digit that decides the rounding.
constexpr int decidingDigits = decimalFormDigits + 1;

constexpr std::uint64_t powerOfTen(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= decimalBase;
  return p;
}
constexpr std::uint64_t formLimit = powerOfTen(decimalFormDigits);   // 10^16
constexpr std::uint64_t decidingLimit = powerOfTen(decidingDigits);  // 10^17

// --- The integer path -------------------------------------------------------------------------
// A normal double is m x 2^-q with a 53-bit integer m. For 2^-19 <= x < 2^52 (about 1.9e-6 to
// 4.5e15) the 17 leading digits of its exact value are floor(x x 10^s) for a scale s of 1 to 22,
// and x x 10^s = m x 5^s / 2^(q - s) with q - s from 0 to 49: m x 5^s < 2^53 x 2^51.1 is one
// exact 64 x 64 -> 128-bit product, and the shift floors it exactly.

constexpr int mantissaBits = 52;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << mantissaBits) - 1;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << mantissaBits;
constexpr int exponentBias = 1023;
constexpr int lowestIntegerPower = -19;  // 2^-19: the scale reaches 22
constexpr int highestIntegerPower = 51;  // below 2^52: the value is never an integer of 53 bits
constexpr int largestScale = 22;
constexpr std::uint64_t five = 5;
// floor(p x log10 2) as (p x 78913) >> 18, exact for |p| < 1650.
constexpr int log10Of2Numerator = 78913;
constexpr int log10Of2Shift = 18;

struct FivePowers {
  std::uint64_t powers[largestScale + 1];
  constexpr FivePowers() : powers() {
    std::uint64_t p = 1;
    for (int i = 0; i <= largestScale; ++i, p *= five) powers[i] = p;
  }
};
constexpr FivePowers fivePowers;

// The form's sixteen leading digits as an integer (10^15 to 10^16 - 1) before the rounding, whether
// the digit after them is 5 or more, and the power of ten of the first digit.
struct LeadingDigits {
  std::uint64_t sixteen;
  bool roundUp;
  int firstPower;
};

bool leadingDigitsByInteger(double magnitude, LeadingDigits& leading) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> mantissaBits);
  const int power = biased - exponentBias;  // 2^power <= magnitude < 2^(power + 1)
  if (biased == 0 || power < lowestIntegerPower || power > highestIntegerPower) return false;
  const std::uint64_t mantissa = (bits & fractionMask) | hiddenBit;

  // 10^k <= 2^power < 10^(k + 1), so magnitude x 10^(16 - k) lies in [10^16, 2 x 10^17).
  const int k = (power * log10Of2Numerator) >> log10Of2Shift;
  const int scale = decimalFormDigits - k;
  const int shift = mantissaBits - power - scale;  // magnitude = mantissa / 2^(shift + scale)
  std::uint64_t seventeen = static_cast<std::uint64_t>((Wide{mantissa} * fivePowers.powers[scale]) >> shift);
  // One digit too many when magnitude >= 10^(k + 1); floor(floor(y) / 10) is floor(y / 10).
  const bool tooMany = seventeen >= decidingLimit;
  seventeen = tooMany ? seventeen / decimalBase : seventeen;
  leading = {seventeen / decimalBase, seventeen % decimalBase >= halfDigit, k + (tooMany ? 1 : 0)};
  return true;
}

// --- The text path, for the rest of the range -------------------------------------------------

// A correctly rounded text of this many digits settles every 17th digit of 5 but those within
// about 10^-42 of the half, where the exact expansion decides.
constexpr int settlingDigits = 60;
// The exact decimal expansion of a double has at most 767 significant digits (the smallest
// normal values and the subnormals); with this many the digits written are the exact value.
constexpr int exactDigits = 800;
constexpr std::size_t textBufferSize = exactDigits + 16;

struct ScientificText {
  char text[textBufferSize];
  const char* end;

  // to_chars' scientific text "d.ddd...e+XX" with digitCount significant digits.
  ScientificText(double magnitude, int digitCount) {
    end = std::to_chars(text, text + textBufferSize, magnitude, std::chars_format::scientific, digitCount - 1).ptr;
  }
  // The i-th significant digit, from 0.
  char digit(int i) const { return i == 0 ? text[0] : text[i + 1]; }
  int firstPower() const {
    const char* e = text + 1;
    while (*e != 'e') ++e;
    ++e;
    if (*e == '+') ++e;
    int power = 0;
    std::from_chars(e, end, power);
    return power;
  }
  std::uint64_t sixteen() const {
    std::uint64_t value = 0;
    for (int i = 0; i < decimalFormDigits; ++i)
      value = value * decimalBase + static_cast<std::uint64_t>(digit(i) - '0');
    return value;
  }
};

LeadingDigits leadingDigitsByText(double magnitude) {
  // 17 significant digits, correctly rounded from the exact value. Only a 17th digit of exactly 5
  // can hide on which side of the half the exact value lies (it may have come from ...4999 or
  // from ...5000 or more).
  const ScientificText seventeen(magnitude, decidingDigits);
  if (seventeen.digit(decimalFormDigits) != '5') {
    return {seventeen.sixteen(), seventeen.digit(decimalFormDigits) > '5', seventeen.firstPower()};
  }
  // More digits, correctly rounded: digits 17 onwards above "5000..." mean the exact value is above
  // the half, below it mean below (the rounding moves the value by less than their last unit);
  // "5000..." itself leaves it open, and the exact expansion is written.
  const ScientificText settling(magnitude, settlingDigits);
  int i = decimalFormDigits + 1;
  while (i < settlingDigits && settling.digit(i) == '0') ++i;
  if (settling.digit(decimalFormDigits) != '5' || i < settlingDigits) {
    return {settling.sixteen(), settling.digit(decimalFormDigits) >= '5', settling.firstPower()};
  }
  const ScientificText exact(magnitude, exactDigits);
  return {exact.sixteen(), exact.digit(decimalFormDigits) >= '5', exact.firstPower()};
}

// --- Writing the digits ------------------------------------------------------------------------
// Two digits at a time (numbers/DigitPairs.h), the two halves of eight digits independent of each
// other.

constexpr std::uint32_t hundred = 100;
constexpr std::uint32_t tenThousand = 10000;
constexpr std::uint64_t hundredMillion = 100000000;


void writeEightDigits(char* out, std::uint32_t value) {
  const std::uint32_t high = value / tenThousand, low = value % tenThousand;
  writeTwoDigits(out, high / hundred);
  writeTwoDigits(out + 2, high % hundred);
  writeTwoDigits(out + 4, low / hundred);
  writeTwoDigits(out + 6, low % hundred);
}

// value below 10^16, written with its leading zeros.
void writeSixteenDigits(char* out, std::uint64_t value) {
  writeEightDigits(out, static_cast<std::uint32_t>(value / hundredMillion));
  writeEightDigits(out + 8, static_cast<std::uint32_t>(value % hundredMillion));
}

// The '0's that end the sixteen digits (at most 15: the first digit is not 0), found eight bytes
// at a time: a byte that is not '0' leaves a bit set in the word xor "00000000".
int trailingZeros(const char* digits) {
  constexpr std::uint64_t zeros = 0x3030303030303030;
  constexpr int bitsPerByte = 8;
  std::uint64_t high, low;
  std::memcpy(&high, digits, sizeof high);
  std::memcpy(&low, digits + sizeof high, sizeof low);
  static_assert(std::endian::native == std::endian::little);  // the last digit is the top byte
  low ^= zeros;
  if (low != 0) return std::countl_zero(low) / bitsPerByte;
  high ^= zeros;
  return static_cast<int>(sizeof low) + std::countl_zero(high) / bitsPerByte;
}

// Half up at 16 digits; a carry through sixteen nines gives the next power of ten.
DecimalInteger roundedForm(const LeadingDigits& leading) {
  std::uint64_t value = leading.sixteen + (leading.roundUp ? 1 : 0);
  int firstPower = leading.firstPower;
  if (value == formLimit) {
    value /= decimalBase;
    ++firstPower;
  }
  return {value, firstPower - (decimalFormDigits - 1)};
}

}  // namespace

bool incrementDigits(char* digits, std::size_t count) {
  std::size_t i = count;
  while (i > 0 && digits[i - 1] == lastDecimalDigit) digits[--i] = '0';
  if (i == 0) return true;
  ++digits[i - 1];
  return false;
}

bool decimalInteger(double magnitude, DecimalInteger& form) {
  LeadingDigits leading;
  if (!leadingDigitsByInteger(magnitude, leading)) return false;
  form = roundedForm(leading);
  return true;
}

DecimalDigits decimalForm(double magnitude) {
  magnitude = std::fabs(magnitude);
  // The system never forms an infinity or a not-a-number (a fault ends the run first); should one
  // arrive, it is shown as the largest double so that the text stays bounded.
  if (!std::isfinite(magnitude)) magnitude = std::numeric_limits<double>::max();
  DecimalDigits form;
  if (magnitude == 0) return form;

  LeadingDigits leading;
  if (!leadingDigitsByInteger(magnitude, leading)) leading = leadingDigitsByText(magnitude);
  const DecimalInteger rounded = roundedForm(leading);
  writeSixteenDigits(form.buffer, rounded.digits);
  const int zeros = trailingZeros(form.buffer);
  form.count = decimalFormDigits - zeros;
  form.exponent = rounded.exponent + zeros;
  return form;
}

}  // namespace tarnwell
