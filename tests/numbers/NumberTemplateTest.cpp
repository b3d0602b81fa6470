// Number templates: right-aligned fields, half-away-from-zero rounding on the 16-digit form, the
// "0" before the point, and the "%" marker of a value too wide for its field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/NumberTemplate.h"
#include "tests/support/ExactDecimal.h"

namespace tarnwell {
namespace {

struct TemplateCase {
  const char* numberTemplate;
  double value;
  const char* text;
};

void PrintTo(const TemplateCase& c, std::ostream* out) {
  *out << '"' << c.numberTemplate << "\" " << c.value;
}

class UsingTextTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(UsingTextTest, WritesTheExactText) {
  const TemplateCase& c = GetParam();
  EXPECT_EQ(usingText(c.numberTemplate, c.value), c.text);
}

// Right-aligned, the sign next to the digits, a "0" before the point when there is room.
INSTANTIATE_TEST_SUITE_P(FixedFields, UsingTextTest, ::testing::Values(
    TemplateCase{"###.#####", 30, " 30.00000"},
    TemplateCase{"###.#####", -12.5, "-12.50000"},
    TemplateCase{"###.#####", 0.5, "  0.50000"},
    TemplateCase{"###.#####", 0, "  0.00000"},
    TemplateCase{"###.#####", -0.0, "  0.00000"},
    TemplateCase{"####.#####", 150, " 150.00000"},
    TemplateCase{"####.#####", -150, "-150.00000"},
    TemplateCase{"##.#####", 0.5, " 0.50000"},
    TemplateCase{"##.#####", -0.5, "-0.50000"},
    TemplateCase{"##.#####", 0.123456789, " 0.12346"},
    TemplateCase{"###.#", 359.94, "359.9"},
    TemplateCase{"####.#", 1234.56, "1234.6"},
    TemplateCase{"##", 5, " 5"},
    TemplateCase{"##", -5, "-5"},
    TemplateCase{"###", 360, "360"},
    TemplateCase{"###", -5, " -5"},
    TemplateCase{"##.#", 59.9, "59.9"},
    // The literal "0" of "0#.#" stands before a one-position field.
    TemplateCase{"0#.#", 0, "00.0"},
    TemplateCase{"0#.#", 5.5, "05.5"},
    TemplateCase{"0#.#", 9.9, "09.9"},
    // A field filled exactly by a negative value below one has no room for the "0".
    TemplateCase{"#.#", -0.5, "-.5"},
    // Characters behind the field are written behind it as they stand.
    TemplateCase{"##'", 7, " 7'"}));

// Rounding half away from zero at the last decimal, on the 16-digit form, with the carry through
// nines; a negative value that rounds to zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(Rounding, UsingTextTest, ::testing::Values(
    TemplateCase{"###.#", 0.25, "  0.3"},
    TemplateCase{"###.#", -0.25, " -0.3"},
    // Stored below the half (0.1499999999999999944..., 0.05000000000000000277...); the 16-digit
    // form is the exact half, which rounds up.
    TemplateCase{"###.#", 0.15, "  0.2"},
    TemplateCase{"####.#", 0.05, "   0.1"},
    TemplateCase{"####.#", -0.05, "  -0.1"},
    TemplateCase{"0#.#", 0.05, "00.1"},
    TemplateCase{"###.##", 2.675, "  2.68"},  // 2.67499999999999982236...
    // 9.95 is stored as 9.9499999999999992894...: sixteen digits 9.949999999999999, no half.
    TemplateCase{"##.#", 9.95, " 9.9"},
    TemplateCase{"###.#", 359.96, "360.0"},
    TemplateCase{"###.#####", 89.999999, " 90.00000"},
    TemplateCase{"####.#####", 359.999999, " 360.00000"},
    TemplateCase{"##.#####", 0.999999999, " 1.00000"},
    TemplateCase{"##.#####", -0.000004, "-0.00000"},
    TemplateCase{"##.#####", -0.000005, "-0.00001"},
    TemplateCase{"###.#", -0.04, " -0.0"},
    TemplateCase{"###.#", -0.00001, " -0.0"},
    TemplateCase{"###.#", 1e-300, "  0.0"},
    TemplateCase{"##", 0.4, " 0"},
    TemplateCase{"##", 0.6, " 1"},
    TemplateCase{"##", 0.5, " 1"}));

// One to four positions too wide: "%" and every integer digit; more: "%" and the exponential form.
INSTANTIATE_TEST_SUITE_P(TooWide, UsingTextTest, ::testing::Values(
    TemplateCase{"###.#####", 1234.56789, "%1234.56789"},
    TemplateCase{"###.#####", -123.4, "%-123.40000"},
    TemplateCase{"###.#", -999.94, "%-999.9"},
    TemplateCase{"###.#", -999.96, "%-1000.0"},
    TemplateCase{"####.#", -9999.9, "%-9999.9"},
    TemplateCase{"##", 99.5, "%100"},
    TemplateCase{"##", 123456, "%123456"},
    TemplateCase{"###.#####", 1000000000, "% 10.00000D+08"},
    TemplateCase{"###.#", 12345678, "% 12.3D+06"},
    TemplateCase{"###.#", -12345678, "%-12.3D+06"},
    TemplateCase{"###.#", 12345678.91, "% 12.3D+06"},
    TemplateCase{"###.#", 12350000, "% 12.4D+06"},
    TemplateCase{"###.#", 99999999.99, "% 10.0D+07"},
    TemplateCase{"###.#", 1e20, "% 10.0D+19"},
    TemplateCase{"##", 1234567, "% 1D+06"},
    TemplateCase{"##", -123456, "%-1D+05"},
    // Exponents of 100 and more keep only their last digit behind a "%".
    TemplateCase{"###.#", 1.5e105, "% 15.0D+%4"},
    TemplateCase{"###.#####", std::numeric_limits<double>::max(), "% 17.97693D+%7"}));

// The reference field text: the template read character by character (the field begins at the
// first "#", or at the point when there is none) and the field built as a string from the exact
// 16-digit form (printf's exact digits), digit by digit.
struct ReferenceTemplate {
  std::string literal, trailing;
  int positions = 0, decimals = 0;
  bool point = false;
};

ReferenceTemplate readReference(const std::string& t) {
  ReferenceTemplate r;
  const bool anyPosition = t.find('#') != std::string::npos;
  std::size_t i = 0;
  while (i < t.size() && t[i] != '#' && (anyPosition || t[i] != '.')) r.literal += t[i++];
  for (; i < t.size() && t[i] == '#'; ++i) ++r.positions;
  if (i < t.size() && t[i] == '.') {
    r.point = true;
    for (++i; i < t.size() && t[i] == '#'; ++i) ++r.decimals;
  }
  r.trailing = t.substr(i);
  return r;
}

// Adds one to a digit text; "99" becomes "100".
void addOne(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

std::string referenceUsing(const std::string& numberTemplate, double value) {
  const ReferenceTemplate t = readReference(numberTemplate);
  const bool negative = value < 0;
  const testing::ReferenceForm form = testing::referenceForm(std::fabs(value));
  // round(form x 10^decimals), half up, without leading zeros.
  std::string scaled;
  const long shift = form.exponent + t.decimals;
  if (form.digits == "0") {
  } else if (shift >= 0) {
    scaled = form.digits + std::string(static_cast<std::size_t>(shift), '0');
  } else if (static_cast<long>(form.digits.size()) + shift >= 0) {
    const std::size_t kept = form.digits.size() - static_cast<std::size_t>(-shift);
    scaled = form.digits.substr(0, kept);
    if (form.digits[kept] >= '5') addOne(scaled);
  }
  const long integerDigits = std::max(0L, static_cast<long>(scaled.size()) - t.decimals);
  const long needed = integerDigits + (negative ? 1 : 0);
  std::string field;
  if (needed - t.positions > 4) {
    // "%", the sign, the mantissa rounded to the field's digits, "D" and the exponent.
    const int mantissa = t.positions > 1 ? t.positions - 1 : 0;
    const int significant = std::max(1, mantissa + t.decimals);
    std::string digits = form.digits;
    long leading = static_cast<long>(form.digits.size()) + form.exponent;
    if (static_cast<int>(digits.size()) > significant) {
      const bool up = digits[static_cast<std::size_t>(significant)] >= '5';
      digits.resize(static_cast<std::size_t>(significant));
      if (up) addOne(digits);
      if (static_cast<int>(digits.size()) > significant) {
        digits.pop_back();
        ++leading;
      }
    }
    digits.resize(static_cast<std::size_t>(significant), '0');
    const int before = mantissa > 0 ? mantissa : (t.decimals == 0 ? 1 : 0);
    field = std::string("%") + (negative ? "-" : " ") + digits.substr(0, static_cast<std::size_t>(before));
    if (t.point) field += "." + digits.substr(static_cast<std::size_t>(before));
    const long exponent = leading - before;
    const long magnitude = std::labs(exponent);
    field += exponent < 0 ? "D-" : "D+";
    field += magnitude >= 100 ? "%" + std::to_string(magnitude % 10)
                              : std::string(1, static_cast<char>('0' + magnitude / 10)) + static_cast<char>('0' + magnitude % 10);
  } else {
    std::string sign = negative ? "-" : "";
    std::string whole = scaled.substr(0, static_cast<std::size_t>(integerDigits));
    if (whole.empty() && needed < t.positions) whole = "0";
    std::string left = sign + whole;
    if (static_cast<long>(left.size()) < t.positions) left.insert(0, static_cast<std::size_t>(t.positions) - left.size(), ' ');
    if (needed > t.positions) left.insert(0, "%");
    field = left;
    if (t.point) {
      std::string decimals = scaled.substr(static_cast<std::size_t>(integerDigits));
      decimals.insert(0, static_cast<std::size_t>(t.decimals) - decimals.size(), '0');
      field += "." + decimals;
    }
  }
  return t.literal + field + t.trailing;
}

// Every template shape against the reference on values chosen where the field text can go wrong:
// halves at the last decimal and their neighbours, values that round to zero, the widths where
// "%" and the exponential form begin, powers of ten, tiny and huge values, random bit patterns.
TEST(UsingText, MatchesTheExactReference) {
  // The last is wider than the stack buffer of the text.
  const std::string templates[] = {"###.#####", "####.#####", "##.#####", "###.#", "####.#", "##.#", "0#.#",
                                   "##", "###", "#", "#.#", ".##", "#.", "x#.#y", "", "abc",
                                   "#####.##########", "########################",
                                   std::string(120, '#') + "." + std::string(30, '#')};
  std::mt19937_64 random(0x7E3D'1A7E);
  std::uniform_real_distribution<double> angle(-400, 400), unit(-1, 1), power(-12, 40);
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0, -0.0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()};
  for (int i = 0; i < 600; ++i) {
    values.push_back(angle(random));
    values.push_back(std::round(angle(random) * 10) / 10);
    values.push_back(unit(random) * 1e-5);
    values.push_back((random() & 1 ? 1 : -1) * std::pow(10.0, power(random)));
    double bits;
    const std::uint64_t pattern = random();
    std::memcpy(&bits, &pattern, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
  }
  for (int decimals = 0; decimals <= 10; ++decimals) {
    for (int i = 0; i < 40; ++i) {
      const double half = (std::floor(angle(random) * 1000) + 0.5) / std::pow(10.0, decimals);
      for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, inf), -half}) values.push_back(v);
    }
  }
  for (int k = -8; k <= 30; ++k) {
    const double p = std::pow(10.0, k);
    for (double v : {p, -p, std::nextafter(p, 0.0), 0.95 * p, 0.9999995 * p, -0.9999995 * p, 0.5 * p}) values.push_back(v);
  }

  // Written in place, the text stays within the template's room: the bytes behind it are untouched.
  constexpr char untouched = '\x5A';
  constexpr std::size_t guard = 32;
  for (const std::string& numberTemplate : templates) {
    SCOPED_TRACE(numberTemplate);
    const NumberTemplate parsed(numberTemplate);
    std::string room(parsed.textRoom() + guard, untouched);
    int wrong = 0;
    for (double v : values) {
      const std::string expected = referenceUsing(numberTemplate, v);
      const std::string text = usingText(numberTemplate, v);
      if (text != expected && ++wrong <= 5) {
        ADD_FAILURE() << std::hexfloat << v << ": \"" << text << "\", not \"" << expected << '"';
      }
      char* end = writeUsingText(room.data(), parsed, v);
      const std::string inPlace(room.data(), end);
      const bool guardKept = room.find_first_not_of(untouched, parsed.textRoom()) == std::string::npos;
      if ((inPlace != expected || !guardKept) && ++wrong <= 5) {
        ADD_FAILURE() << std::hexfloat << v << ": in place \"" << inPlace << "\", guard kept " << guardKept;
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << values.size();
  }
}

}  // namespace
}  // namespace tarnwell
