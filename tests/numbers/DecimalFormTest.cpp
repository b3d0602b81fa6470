// The 16-digit decimal form: the exact value of a double rounded half up to 16 digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/DecimalForm.h"
#include "tests/support/ExactDecimal.h"

namespace tarnwell {
namespace {

using testing::exactDigits;
using testing::ExactDigits;
using testing::referenceForm;
using testing::ReferenceForm;

void expectForm(double magnitude, const ReferenceForm& expected) {
  const DecimalDigits form = decimalForm(magnitude);
  EXPECT_EQ(form.digits(), expected.digits) << std::hexfloat << magnitude;
  EXPECT_EQ(form.exponent, expected.exponent) << std::hexfloat << magnitude;
}

TEST(DecimalForm, KnownValues) {
  struct Case {
    double magnitude;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0, "0", 0},
      {1, "1", 0},
      {30, "3", 1},
      {12.75, "1275", -2},
      {1e15, "1", 15},
      {1e23, "9999999999999999", 7},  // stored as 99999999999999991611392
      // Stored just below the decimal: 0.1499999999999999944..., 9.9499999999999993..., but the
      // 17th digit is 9 and the form comes back to the short decimal.
      {0.15, "15", -2},
      {0.05, "5", -2},
      {359.96, "35996", -2},
      {9.95, "9949999999999999", -15},  // 9.9499999999999992894...: the 17th digit is 2
      {1.0 / 3, "3333333333333333", -16},
      {0.1 + 0.2, "3", -1},
      // Exact ties at the 17th digit round up (printf would round these to even).
      {1234567890123456.5, "1234567890123457", 0},
      {1000000000000000.5, "1000000000000001", 0},
      {2000000000000002.5, "2000000000000003", 0},
      // Sixteen nines and a 17th digit of 5 or more: the carry runs through every digit.
      {1e-16, "1", -16},  // 9.9999999999999997909...e-17
      {1e24, "1", 24},    // 999999999999999983222784
      {std::numeric_limits<double>::max(), "1797693134862316", 293},
      {std::numeric_limits<double>::min(), "2225073858507201", -323},
      {std::numeric_limits<double>::denorm_min(), "4940656458412465", -339},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    expectForm(c.magnitude, {c.digits, c.exponent});
  }
}

// A 17th digit of 5 in a correctly rounded 17-digit text can stand for an exact ...4999 (which
// must not round up) or for an exact ...5 or more (which must): these come from the exact digits.
TEST(DecimalForm, SeventeenthDigitFiveDecidedByTheExactValue) {
  // Random doubles over the whole exponent range, kept when their 17-digit text ends in 5.
  std::mt19937_64 random(0x5EED'0017);
  std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t{1} << 52) - 1);
  std::uniform_int_distribution<int> exponent(-1074, 1023);
  int nearTies = 0;
  int exactTies = 0;
  for (int i = 0; i < 400000 && (nearTies < 200 || exactTies < 200); ++i) {
    const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa(random)), -52), exponent(random));
    if (!std::isfinite(magnitude) || magnitude == 0) continue;
    char seventeen[64];
    std::snprintf(seventeen, sizeof seventeen, "%.16e", magnitude);
    if (seventeen[17] != '5') continue;
    const ExactDigits exact = exactDigits(magnitude);
    if (exact.digits[16] == '4') ++nearTies;
    if (exact.digits[16] == '5') ++exactTies;
    expectForm(magnitude, referenceForm(magnitude));
  }
  // Both kinds must have been met for the test to mean anything.
  EXPECT_GT(nearTies, 0);
  EXPECT_GT(exactTies, 0);
}

// Halves of 16-digit integers are exact ties at the 17th digit; the form rounds every one up.
TEST(DecimalForm, ExactTiesRoundUp) {
  std::mt19937_64 random(0x71E5);
  std::uniform_int_distribution<std::uint64_t> integer(1'000'000'000'000'000, (std::uint64_t{1} << 52) - 1);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t n = integer(random);
    const double tie = static_cast<double>(n) + 0.5;
    const std::string expected = std::to_string(n + 1);
    const std::size_t last = expected.find_last_not_of('0');
    const DecimalDigits form = decimalForm(tie);
    ASSERT_EQ(form.digits(), expected.substr(0, last + 1)) << n;
    ASSERT_EQ(form.exponent, static_cast<int>(expected.size() - last - 1)) << n;
  }
}

// Between about 2e-6 and 4.5e15 the form is made by integer arithmetic; these families lie on the
// edges of that way: exact ties (a double whose exact value has 17 digits ending in 5), their
// neighbours on both sides, powers of ten, the ends of the range, sixteen nines with a carry.
TEST(DecimalForm, IntegerRangeMatchesTheExactReference) {
  std::mt19937_64 random(0x1DEC'0128);
  const double inf = std::numeric_limits<double>::infinity();
  auto neighbours = [](double x, int count, std::vector<double>& out) {
    double below = x, above = x;
    out.push_back(x);
    for (int i = 0; i < count; ++i) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      out.push_back(below);
      out.push_back(above);
    }
  };
  struct Family {
    const char* name;
    std::vector<double> values;
  };
  std::vector<Family> families;

  {  // log-uniform over the range and a little beyond each end
    std::uniform_real_distribution<double> power(-7, 17);
    Family f{"logUniform", {}};
    for (int i = 0; i < 60000; ++i) f.values.push_back(std::pow(10.0, power(random)));
    families.push_back(std::move(f));
  }
  {  // odd / 2^j with 17 significant digits: exact ties, from 0.1x (j = 17 + leading zeros) to 16 integer digits
    Family ties{"exactTies", {}}, near{"besideTheTies", {}};
    for (int integerDigits = -5; integerDigits <= 16; ++integerDigits) {
      const int j = decimalFormDigits + 1 - integerDigits;  // the decimals of odd / 2^j
      const double low = std::pow(10.0, integerDigits - 1), high = std::pow(10.0, integerDigits);
      std::uniform_real_distribution<double> in(std::ldexp(low, j), std::ldexp(high, j));
      for (int i = 0; i < 400; ++i) {
        const double odd = std::floor(in(random) / 2) * 2 + 1;
        const double tie = std::ldexp(odd, -j);
        if (tie < low || tie >= high) continue;
        ties.values.push_back(tie);
        near.values.push_back(std::nextafter(tie, 0.0));
        near.values.push_back(std::nextafter(tie, inf));
      }
    }
    families.push_back(std::move(ties));
    families.push_back(std::move(near));
  }
  {
    Family f{"powersOfTen", {}};
    for (int k = -7; k <= 17; ++k) neighbours(std::pow(10.0, k), 20, f.values);
    families.push_back(std::move(f));
  }
  {
    Family f{"rangeEnds", {}};
    for (int k : {-20, -19, -18, 51, 52, 53}) neighbours(std::ldexp(1.0, k), 20, f.values);
    families.push_back(std::move(f));
  }
  {  // sixteen nines then digits from 0 to 9: the round up carries into a new first digit
    Family f{"sixteenNines", {}};
    for (int k = -6; k <= 15; ++k) {
      for (int last = 0; last <= 9; ++last) {
        const double x = (9999999999999999.0 * 10 + last) * std::pow(10.0, k - 16);
        neighbours(x, 3, f.values);
      }
    }
    families.push_back(std::move(f));
  }

  // The same form as one integer: given exactly on [2^-19, 2^52), sixteen digits with the
  // form's trailing zeros, the exponent lowered by as many.
  const double integerLow = std::ldexp(1.0, -19), integerHigh = std::ldexp(1.0, 52);
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    int wrong = 0;
    for (double x : f.values) {
      const ReferenceForm expected = referenceForm(x);
      const DecimalDigits form = decimalForm(x);
      if (form.digits() != expected.digits || form.exponent != expected.exponent) {
        if (++wrong <= 5) ADD_FAILURE() << std::hexfloat << x << ": " << form.digits() << "e" << form.exponent;
      }
      DecimalInteger integer;
      const bool given = decimalInteger(x, integer);
      const bool inRange = x >= integerLow && x < integerHigh;
      const std::size_t zeros = decimalFormDigits - expected.digits.size();
      const std::string sixteen = expected.digits + std::string(zeros, '0');
      if (given != inRange || (given && (std::to_string(integer.digits) != sixteen ||
                                         integer.exponent != expected.exponent - static_cast<int>(zeros)))) {
        if (++wrong <= 5)
          ADD_FAILURE() << std::hexfloat << x << ": integer " << given << " " << integer.digits << "e"
                        << integer.exponent;
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << f.values.size();
  }
}

TEST(DecimalForm, RandomDoublesMatchTheExactReference) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 100000; ++i) {
    double magnitude;
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    std::memcpy(&magnitude, &bits, sizeof magnitude);
    if (!std::isfinite(magnitude)) continue;
    const ReferenceForm expected = referenceForm(magnitude);
    const DecimalDigits form = decimalForm(magnitude);
    ASSERT_EQ(form.digits(), expected.digits) << std::hexfloat << magnitude;
    ASSERT_EQ(form.exponent, expected.exponent) << std::hexfloat << magnitude;
  }
}

}  // namespace
}  // namespace tarnwell
