// Numbers written as printf writes them: appendFixed and appendZeroPadded against snprintf itself,
// on the values where a hand-made writer goes wrong (halves at the last digit, which printf
// rounds on the exact binary value; negative zero and negatives that round to it; carries into
// a new digit; widths shorter and longer than the figures) and on many random doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "quantities/DecimalText.h"

namespace tarnwell {
namespace {

std::string printed(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

void expectAsPrintf(double value, int decimals, int width, bool withSign) {
  const std::string expected = printed(withSign ? "%+*.*f" : "%*.*f", width, decimals, value);
  // Appended after what the text holds already.
  std::string text = "|";
  appendFixed(text, value, decimals, width, withSign);
  EXPECT_EQ(text.substr(0, 1), "|");
  EXPECT_EQ(text.substr(1), expected) << printed("%.17g", value) << " decimals " << decimals << " width " << width
                                  << (withSign ? " signed" : "");
  EXPECT_EQ(fixedText(value, decimals, width, withSign), expected);
}

TEST(DecimalText, FixedFiguresAreWhatPrintfWrites) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<double> values = {
      0.0, -0.0, 0.05, 0.15, 0.25, 0.35, -0.05, -0.04, -0.049999999999999996, 2.5, 3.5, -2.5, 0.5, 1.5,
      9.95, 99.95, 999.95, -9.95, 14.45, 14.55, 1e15 + 0.5, 123456789012.34567, 1e22, 1.7976931348623157e308,
      tiny, -tiny, 59.999999999999993, 0.0049999999999999992, 0.005, 1.0 / 3, -2.0 / 3, 4.35, 8.675};
  for (const double v : values)
    for (const int decimals : {0, 1, 2, 4, 17})
      for (const int width : {0, 1, 4, 6, 12})
        for (const bool withSign : {false, true}) expectAsPrintf(v, decimals, width, withSign);
}

TEST(DecimalText, FixedFiguresOfRandomDoublesAreWhatPrintfWrites) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int k = 0; k < 20000; ++k) {
    // Table-sized figures (a minute of arc, a mile) and any bit pattern of the whole range.
    const double scaled = (static_cast<double>(next() >> 11) / 9007199254740992.0 - 0.5) * std::ldexp(1.0, k % 24);
    std::uint64_t bits = next();
    double any = 0;
    static_assert(sizeof any == sizeof bits);
    std::memcpy(&any, &bits, sizeof any);
    if (!std::isfinite(any)) any = 0.125;
    expectAsPrintf(scaled, k % 3, 5, k % 2 == 0);
    expectAsPrintf(any, 1, 0, k % 2 == 1);
  }
}

TEST(DecimalText, NotFiniteIsSpelledAsPrintfSpellsIt) {
  for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
    for (const bool withSign : {false, true}) expectAsPrintf(v, 1, 6, withSign);
}

TEST(DecimalText, ZeroPaddedFiguresAreWhatPrintfWrites) {
  struct Case {
    long long value;
    int digits;
  };
  const std::vector<Case> cases = {{0, 0},        {0, 2},     {7, 2},        {7, 4},     {42, 2},   {123, 2},
                                   {2026, 4},     {-5, 2},    {-5, 4},       {-123, 3},  {5, 1},    {999999999, 9},
                                   {123456789, 9}, {1, 9},    {std::numeric_limits<long long>::min(), 2},
                                   {std::numeric_limits<long long>::max(), 25}};
  for (const Case& c : cases) {
    std::string text = "x";
    appendZeroPadded(text, c.value, c.digits);
    EXPECT_EQ(text.substr(0, 1), "x");
    EXPECT_EQ(text.substr(1), printed("%0*lld", c.digits, c.value)) << c.value << " in " << c.digits;
  }
}

}  // namespace
}  // namespace tarnwell
