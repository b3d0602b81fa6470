// The value of a numeric answer: decimal with blanks, exponents, radix forms and type suffixes,
// and the two failures that end the run.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/NumberParse.h"
#include "runtime/RunError.h"

namespace tarnwell {
namespace {

struct ValueCase {
  std::string text;
  double value;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParseValueTest, GivesTheValue) {
  const ValueCase& c = GetParam();
  double value = std::numeric_limits<double>::quiet_NaN();
  ASSERT_NO_THROW(value = parseNumber(c.text));
  EXPECT_EQ(value, c.value) << std::hexfloat << value;
  // Zero comes back as +0 whatever the sign written.
  EXPECT_EQ(std::signbit(value), std::signbit(c.value));
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseValueTest, ::testing::Values(
    ValueCase{"45", 45},
    ValueCase{"-12.5", -12.5},
    ValueCase{"+7", 7},
    ValueCase{".5", 0.5},
    ValueCase{"  12.5", 12.5},
    ValueCase{"1 2 3", 123},
    ValueCase{"- 5", -5},
    ValueCase{"1 . 5 E 1", 15},
    ValueCase{"12abc", 12},
    ValueCase{"1.2.3", 1.2},
    ValueCase{"1+2", 1},
    ValueCase{"0.1", 0.1},
    ValueCase{"000123.4500", 123.45}));

// No mantissa digit gives 0, and a mantissa of zero is +0 whatever its sign.
INSTANTIATE_TEST_SUITE_P(NoDigits, ParseValueTest, ::testing::Values(
    ValueCase{"", 0},
    ValueCase{"   ", 0},
    ValueCase{"abc", 0},
    ValueCase{"-", 0},
    ValueCase{".", 0},
    ValueCase{"--5", 0},
    ValueCase{"+-5", 0},
    ValueCase{"-0", 0},
    ValueCase{"-0.000E5", 0},
    ValueCase{"0E999999", 0}));

INSTANTIATE_TEST_SUITE_P(Exponent, ParseValueTest, ::testing::Values(
    ValueCase{"1e2", 100},
    ValueCase{"1E2", 100},
    ValueCase{"1d2", 100},
    ValueCase{"1D2", 100},
    ValueCase{"2.5E-1", 0.25},
    ValueCase{"1E+2", 100},
    ValueCase{"12E", 12},
    ValueCase{"12E-", 12},
    ValueCase{"1.5D3x", 1500},
    ValueCase{"1E2.5", 100},
    ValueCase{"1E2E3", 100},
    ValueCase{"1E-400", 0},
    ValueCase{"-1E-400", 0},
    ValueCase{"1E-99999999999999999999999999", 0}));

// The nearest double to the decimal (the compiler's reading of the same literal is the reference),
// with only the first 18 significant digits counting.
INSTANTIATE_TEST_SUITE_P(
    NearestDouble, ParseValueTest,
    ::testing::Values(ValueCase{"9007199254740993", 9007199254740993.0},  // a tie: to the even neighbour
                      ValueCase{"2.2250738585072011e-308", 2.2250738585072011e-308},
                      ValueCase{"1.7976931348623157E308", std::numeric_limits<double>::max()},
                      // Up to the largest double's exact value (179769313486231570814...): its first 18 digits, and
                      // more digits taken as zeros.
                      ValueCase{"179769313486231570" + std::string(291, '0'), std::numeric_limits<double>::max()},
                      ValueCase{"-1797693134862315708E290", -std::numeric_limits<double>::max()},
                      ValueCase{"0.179769313486231570999E309", std::numeric_limits<double>::max()},
                      ValueCase{"17976931348623157099999999E283", std::numeric_limits<double>::max()},
                      ValueCase{"1.797693134862315E308", 1.797693134862315E308},
                      ValueCase{"4.9E-324", std::numeric_limits<double>::denorm_min()},
                      ValueCase{"3E-324", std::numeric_limits<double>::denorm_min()}, ValueCase{"2.4E-324", 0},
                      ValueCase{"1E-310", 1e-310}, ValueCase{"123456789012345678", 123456789012345678.0},
                      // The 19th and later digits are taken as zeros, yet still count for the magnitude.
                      ValueCase{"1234567890123456789012", 1234567890123456780000.0},
                      ValueCase{"0.000000000000000000001234567890123456789", 1.23456789012345678e-21},
                      // 1 + 2^-53 (1.000000000000000111022302...) is the half between 1 and the next double; these
                      // texts lie just above it, their first 18 digits just below; 18 digits above it round up.
                      ValueCase{"1.000000000000000112", 1.0}, ValueCase{"1.000000000000000111023", 1.0},
                      ValueCase{"1.00000000000000012", 1.0000000000000002},
                      // Where a product or quotient of a whole number and a power of ten is no longer rounded only
                      // once: a mantissa above 2^53, a power above 10^22.
                      ValueCase{"9007199254740992E22", 9007199254740992E22},
                      ValueCase{"9007199254740993E-22", 9007199254740993E-22},
                      ValueCase{"9007199254740995", 9007199254740995.0}, ValueCase{"1E22", 1E22},
                      ValueCase{"1E23", 1E23}, ValueCase{"8.988465674311579E23", 8.988465674311579E23},
                      ValueCase{"1E-22", 1E-22}, ValueCase{"1E-23", 1E-23}, ValueCase{"4.35D-21", 4.35E-21},
                      ValueCase{"123456789012345678E-22", 123456789012345678E-22}));

// Any plain decimal of up to 18 significant digits, with its point anywhere and any exponent,
// is the nearest double to it: the reading of the same digits by std::from_chars.
TEST(ParseNumber, PlainDecimalsGiveTheNearestDouble) {
  std::mt19937_64 random(0xDEC1'3A15);
  std::uniform_int_distribution<int> digitCount(1, 18), exponent(-40, 40), digit(0, 9), coin(0, 1);
  const std::string exponentLetters = "EeDd";
  // Whole numbers about 2^53, where the one rounding ends.
  std::vector<std::string> mantissas;
  for (std::uint64_t n = (std::uint64_t{1} << 53) - 3; n <= (std::uint64_t{1} << 53) + 3; ++n)
    mantissas.push_back(std::to_string(n));
  for (int i = 0; i < 100000; ++i) {
    std::string m(1, static_cast<char>('1' + digit(random) % 9));
    const int count = digitCount(random);
    while (static_cast<int>(m.size()) < count) m += static_cast<char>('0' + digit(random));
    mantissas.push_back(m);
  }
  int wrong = 0;
  for (const std::string& digits : mantissas) {
    std::string mantissa = digits;
    if (coin(random)) mantissa.insert(std::uniform_int_distribution<std::size_t>(0, digits.size())(random), 1, '.');
    const int power = coin(random) ? exponent(random) : 0;
    const bool negative = coin(random);
    std::string text = (negative ? "-" : "") + mantissa;
    if (power != 0) text += exponentLetters[static_cast<std::size_t>(digit(random)) % 4] + std::to_string(power);
    const std::string plain = mantissa + "e" + std::to_string(power);
    double expected = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    if (negative) expected = -expected;
    const double value = parseNumber(text);
    if (std::memcmp(&value, &expected, sizeof value) != 0 && ++wrong <= 5) {
      ADD_FAILURE() << text << ": " << std::hexfloat << value << ", not " << expected;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << mantissas.size();
}

INSTANTIATE_TEST_SUITE_P(Radix, ParseValueTest, ::testing::Values(
    ValueCase{"&H1F", 31},
    ValueCase{"&h1f", 31},
    ValueCase{"  &HfF", 255},
    ValueCase{"&O17", 15},
    ValueCase{"&o17", 15},
    ValueCase{"&17", 15},
    ValueCase{"&18", 1},
    ValueCase{"&H", 0},
    ValueCase{"&", 0},
    ValueCase{"& H1F", 0},  // no blanks inside a radix form: octal with no digits
    ValueCase{"&HG", 0},
    // The lower 16 bits read as a signed 16-bit number when the upper 16 are zero.
    ValueCase{"&HFFFF", -1},
    ValueCase{"&H8000", -32768},
    ValueCase{"&H7FFF", 32767},
    ValueCase{"&H10000", 65536},
    ValueCase{"&HFFFFFFFF", -1},
    ValueCase{"&H80000000", -2147483648.0},
    ValueCase{"&O37777777777", -1},
    // A sign after the prefix negates in 32 bits.
    ValueCase{"&H-1", -1},
    ValueCase{"&H+1F", 31},
    ValueCase{"&H-8000", -32768},
    ValueCase{"&O-17", -15},
    // A digit that would carry beyond 32 bits ends the number; the digits before it stand.
    ValueCase{"&H123456789", 305419896},
    ValueCase{"&O400000000000", 536870912},
    ValueCase{"&H123456789%", 305419896}));

// "!" and "#" after anything; "%" after an integral number of 16 bits; "&" after an integral
// number of 32 bits, and behind a radix form it skips the 16-bit reading.
INSTANTIATE_TEST_SUITE_P(Suffix, ParseValueTest, ::testing::Values(
    ValueCase{"12%", 12},
    ValueCase{"12&", 12},
    ValueCase{"12!", 12},
    ValueCase{"12#", 12},
    ValueCase{"12 %", 12},
    ValueCase{"12%abc", 12},
    ValueCase{"1.5!", 1.5},
    ValueCase{"1E3#", 1000},
    ValueCase{"32767%", 32767},
    ValueCase{"-32768%", -32768},
    ValueCase{"007%", 7},
    ValueCase{"2147483647&", 2147483647},
    ValueCase{"-2147483648&", -2147483648.0},
    ValueCase{"-0%", 0},
    ValueCase{"&HFFFF&", 65535},
    ValueCase{"&H-1&", -1},
    ValueCase{"&H7FFF%", 32767},
    ValueCase{"&H-8000%", -32768},
    ValueCase{"&HFFFF!", -1},
    ValueCase{"&H10000#", 65536}));

struct FailureCase {
  std::string text;
  RunError kind;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ParseFailureTest, EndsTheRunFromTheFieldEntry) {
  const FailureCase& c = GetParam();
  try {
    const double value = parseNumber(c.text);
    ADD_FAILURE() << "no failure; the value was " << value;
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.place.lineLabel, fieldEntryLabel);
    EXPECT_EQ(failure.place.segment, codeSegment::fieldEntry);
    EXPECT_EQ(failure.place.offset, c.kind == RunError::Overflow ? 0x0001 : 0x0002);
  }
}

INSTANTIATE_TEST_SUITE_P(TypeMismatch, ParseFailureTest, ::testing::Values(
    FailureCase{"12.5%", RunError::TypeMismatch},
    FailureCase{"70000%", RunError::TypeMismatch},
    FailureCase{"1.5&", RunError::TypeMismatch},
    FailureCase{"12.%", RunError::TypeMismatch},
    FailureCase{"1E2%", RunError::TypeMismatch},
    FailureCase{"1E2&", RunError::TypeMismatch},
    FailureCase{"32768%", RunError::TypeMismatch},
    FailureCase{"-32769%", RunError::TypeMismatch},
    FailureCase{"2147483648&", RunError::TypeMismatch},
    FailureCase{"-2147483649&", RunError::TypeMismatch},
    FailureCase{"99999999999999999999&", RunError::TypeMismatch},
    // A number without digits is not integral.
    FailureCase{"%", RunError::TypeMismatch},
    FailureCase{"-&", RunError::TypeMismatch},
    FailureCase{"&H%", RunError::TypeMismatch},
    // A radix form counts as written, before its 16-bit reading: &HFFFF is 65535 here.
    FailureCase{"&HFFFF%", RunError::TypeMismatch},
    FailureCase{"&H10000%", RunError::TypeMismatch},
    FailureCase{"&HFFFFFFFF&", RunError::TypeMismatch},
    FailureCase{"&H80000000&", RunError::TypeMismatch},
    FailureCase{"&H-80000001&", RunError::TypeMismatch}));

// Overflow when the nearest double would be infinite; the value is taken before the suffix.
INSTANTIATE_TEST_SUITE_P(Overflow, ParseFailureTest, ::testing::Values(
    FailureCase{"1E400", RunError::Overflow},
    FailureCase{"-1E400", RunError::Overflow},
    FailureCase{"1.7976931348623159E308", RunError::Overflow},
    // Above the largest double's exact value, though nearer to it than to the next power of two.
    FailureCase{"1.7976931348623158E308", RunError::Overflow},
    FailureCase{"-1.79769313486231580793E308", RunError::Overflow},
    FailureCase{"179769313486231571" + std::string(291, '0'), RunError::Overflow},
    FailureCase{"1E309", RunError::Overflow},
    FailureCase{"1E99999999999999999999999999", RunError::Overflow},
    FailureCase{"1E400%", RunError::Overflow},
    FailureCase{"1E400!", RunError::Overflow}));

// Digits beyond the 18th make the magnitude without counting as digits of the value.
TEST(ParseNumber, ThreeHundredTenDigitsOverflow) {
  EXPECT_THROW(parseNumber("1" + std::string(309, '0')), RunFailure);
  EXPECT_EQ(parseNumber("1" + std::string(308, '0')), 1e308);
}

}  // namespace
}  // namespace tarnwell
