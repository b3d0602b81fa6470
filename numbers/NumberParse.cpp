#include "numbers/NumberParse.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/Ascii.h"
#include "runtime/RunError.h"

namespace tarnwell {

namespace {

constexpr char blank = ' ';
constexpr char radixMark = '&';
constexpr char point = '.';

// The failing operations of the parse, as code locations in the field entry.
constexpr std::uint16_t numberTooLargeOffset = 0x0001;
constexpr std::uint16_t suffixOffset = 0x0002;

// Mantissa digits after the first 18 significant ones are taken as zeros.
constexpr std::size_t significantDigitLimit = 18;
// Exponent digits are absorbed once the exponent reaches this magnitude: beyond any double, and
// beyond what the digits of any text in memory could make up for, yet far from the limits of
// 64-bit arithmetic.
constexpr std::int64_t exponentSaturation = 1'000'000'000'000'000;
// A decimal number whose leading digit stands at 10^(position - 1) lies in [10^(position-1),
// 10^position). Beyond this position it certainly rounds to zero (half the smallest subnormal is
// above 10^-324).
constexpr std::int64_t underflowPosition = -330;
// The exact decimal value of the largest double, (2 - 2^-52) x 2^1023: 309 digits, so its leading
// digit stands at position 309. A magnitude above it is too large, even one that would round to it.
constexpr std::string_view largestDoubleDigits =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458"
    "953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304"
    "583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
constexpr std::int64_t largestDoublePosition = static_cast<std::int64_t>(largestDoubleDigits.size());
static_assert(largestDoubleDigits.size() == 309);

// digits x 10^(position - digits.size()) above the largest double. The digits (at most 18, no
// leading zero) are compared with as many leading digits of the largest double; when they are
// equal the number is below it, whose further digits are not all zero.
bool aboveLargestDouble(std::string_view digits, std::int64_t position) {
  if (position != largestDoublePosition) return position > largestDoublePosition;
  return digits.compare(largestDoubleDigits.substr(0, digits.size())) > 0;
}

constexpr int decimalBase = 10;
constexpr std::uint32_t hexBase = 16;
constexpr std::uint32_t octalBase = 8;
constexpr std::uint32_t upperHalfMask = 0xFFFF0000u;

constexpr std::int64_t int16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t int16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
// The digits of an integral number are counted up to here and no further.
constexpr std::int64_t integralSaturation = int32Max + std::int64_t{1} + 1;

[[noreturn]] void fail(RunError kind, std::uint16_t offset) {
  throw RunFailure{kind, FailurePlace{fieldEntryLabel, codeSegment::fieldEntry, offset}};
}


// The value of c as a digit of the radix, or -1.
int radixDigit(char c, std::uint32_t radix) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  else if (c >= 'A' && c <= 'F') digit = c - 'A' + decimalBase;
  else if (c >= 'a' && c <= 'f') digit = c - 'a' + decimalBase;
  return digit >= 0 && static_cast<std::uint32_t>(digit) < radix ? digit : -1;
}

bool isSuffix(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// The number as written, for the "%" and "&" suffixes: without point and exponent letter, with a
// digit, and its digits (then its sign) within the 32-bit integers.
struct Integral {
  bool integral = false;
  std::int64_t value = 0;
};

void checkSuffix(char suffix, const Integral& number) {
  bool accepted = true;
  if (suffix == '%') accepted = number.integral && number.value >= int16Min && number.value <= int16Max;
  if (suffix == '&') accepted = number.integral;
  if (!accepted) fail(RunError::TypeMismatch, suffixOffset);
}

Integral integralFrom(bool hasDigit, bool negative, std::int64_t magnitude) {
  const std::int64_t value = negative ? -magnitude : magnitude;
  return {hasDigit && value >= int32Min && value <= int32Max, value};
}

// "&H", "&O" or "&" (octal) with a sign and digits; no blanks inside. at is just behind the "&".
double parseRadix(std::string_view text, std::size_t at) {
  std::uint32_t radix = octalBase;
  if (at < text.size() && (text[at] == 'H' || text[at] == 'h')) {
    radix = hexBase;
    ++at;
  } else if (at < text.size() && (text[at] == 'O' || text[at] == 'o')) {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  std::uint32_t accumulated = 0;
  bool hasDigit = false;
  for (; at < text.size(); ++at) {
    const int digit = radixDigit(text[at], radix);
    if (digit < 0) break;
    const std::uint64_t next = std::uint64_t{accumulated} * radix + static_cast<std::uint32_t>(digit);
    // A digit that would carry beyond 32 bits ends the number; the digits before it stand, and
    // what follows (that digit) is no suffix.
    if (next > std::numeric_limits<std::uint32_t>::max()) break;
    accumulated = static_cast<std::uint32_t>(next);
    hasDigit = true;
  }

  const std::uint32_t bits = negative ? 0u - accumulated : accumulated;
  const bool longSuffix = at < text.size() && text[at] == radixMark;
  double value = 0;
  if ((bits & upperHalfMask) == 0 && !longSuffix) {
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
  } else {
    value = static_cast<std::int32_t>(bits);
  }
  if (at < text.size() && isSuffix(text[at])) {
    checkSuffix(text[at], integralFrom(hasDigit, negative, accumulated));
  }
  return value;
}

// The first significant digits of a mantissa (at most significantDigitLimit, no leading zero),
// as text and as an integer.
struct SignificantDigits {
  char text[significantDigitLimit];
  std::size_t count = 0;
  std::uint64_t value = 0;  // below 10^18

  bool empty() const { return count == 0; }
  std::string_view view() const { return {text, count}; }
  void push(char digit) {
    text[count++] = digit;
    value = value * decimalBase + static_cast<std::uint64_t>(digit - '0');
  }
};

// Integers up to 2^53 and the powers of ten up to 10^22 are doubles exactly, so their product
// or quotient, rounded once, is the nearest double to the decimal (Clinger, "How to read
// floating point numbers accurately", PLDI 1990).
constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << 53;
constexpr int exactPowerLimit = 22;
struct ExactPowers {
  double powers[exactPowerLimit + 1];
  constexpr ExactPowers() : powers() {
    double p = 1;
    for (int i = 0; i <= exactPowerLimit; ++i, p *= decimalBase) powers[i] = p;
  }
};
constexpr ExactPowers exactPowers;

// The nearest double to digits x 10^exponent (digits: 1 to 18 significant digits, no leading zero).
double nearestDouble(const SignificantDigits& digits, std::int64_t exponent) {
  if (digits.value <= exactIntegerLimit && exponent >= -exactPowerLimit && exponent <= exactPowerLimit) {
    const double mantissa = static_cast<double>(digits.value);
    return exponent < 0 ? mantissa / exactPowers.powers[-exponent] : mantissa * exactPowers.powers[exponent];
  }
  const std::int64_t position = static_cast<std::int64_t>(digits.count) + exponent;
  if (aboveLargestDouble(digits.view(), position)) fail(RunError::Overflow, numberTooLargeOffset);
  if (position < underflowPosition) return 0;
  std::string canonical(digits.view());
  canonical += 'e';
  canonical += std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // The correctly rounded value is infinite, or zero: a magnitude too small is no failure.
    if (position > 0) fail(RunError::Overflow, numberTooLargeOffset);
    return 0;
  }
  return value;
}

// Sign, mantissa with one point, exponent E or D; blanks anywhere inside are skipped.
double parseDecimal(std::string_view text, std::size_t at) {
  auto skipBlanks = [&] {
    while (at < text.size() && text[at] == blank) ++at;
  };
  auto peek = [&]() -> char { return at < text.size() ? text[at] : '\0'; };

  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = text[at++] == '-';

  SignificantDigits significant;
  std::int64_t scale = 0;      // power of ten of the last digit kept (bounded by the text's length)
  bool hasDigit = false;
  bool hasPoint = false;
  bool hasExponentLetter = false;
  std::int64_t asWritten = 0;  // the mantissa digits as a whole number, saturating
  for (;;) {
    skipBlanks();
    const char c = peek();
    if (isAsciiDigit(c)) {
      hasDigit = true;
      asWritten = asWritten * decimalBase + (c - '0');
      if (asWritten > integralSaturation) asWritten = integralSaturation;
      if (significant.empty() && c == '0') {
        if (hasPoint) --scale;
      } else if (significant.count < significantDigitLimit) {
        significant.push(c);
        if (hasPoint) --scale;
      } else if (!hasPoint) {
        ++scale;  // a digit taken as zero still counts for the magnitude
      }
    } else if (c == point && !hasPoint) {
      hasPoint = true;
    } else {
      break;
    }
    ++at;
  }

  std::int64_t exponent = 0;
  const char letter = peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    hasExponentLetter = true;
    ++at;
    skipBlanks();
    bool negativeExponent = false;
    if (peek() == '+' || peek() == '-') {
      negativeExponent = text[at++] == '-';
      skipBlanks();
    }
    while (isAsciiDigit(peek())) {
      exponent = exponent * decimalBase + (peek() - '0');
      if (exponent > exponentSaturation) exponent = exponentSaturation;
      ++at;
      skipBlanks();
    }
    if (negativeExponent) exponent = -exponent;
  }

  // A mantissa of zero, or none, is +0 whatever its sign.
  double value = 0;
  if (!significant.empty()) {
    value = nearestDouble(significant, scale + exponent);
    if (negative && value != 0) value = -value;
  }

  skipBlanks();
  if (isSuffix(peek())) {
    const bool integralForm = hasDigit && !hasPoint && !hasExponentLetter;
    checkSuffix(peek(), integralFrom(integralForm, negative, asWritten));
  }
  return value;
}

}  // namespace

double parseNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(blank);
  if (at == std::string_view::npos) return 0;
  if (text[at] == radixMark) return parseRadix(text, at + 1);
  return parseDecimal(text, at);
}

}  // namespace tarnwell
