#include "numbers/NumberTemplate.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/DecimalForm.h"
#include "numbers/DigitPairs.h"

namespace tarnwell {

namespace {

constexpr char overflowMark = '%';
constexpr char minus = '-';
constexpr char blank = ' ';
constexpr char exponentLetter = 'D';

// A field may be this many positions too narrow and still be written in fixed form behind "%".
constexpr long maxFixedOverflow = 4;
// An exponent of this magnitude no longer fits its two digits.
constexpr long exponentLimit = 100;
constexpr long decimalBase = 10;

// The 16-digit form rounded half up to the field's decimals, as the digits of that rounded value
// times 10^decimals without leading zeros: up to 17 digits, then zeros ("" for zero).
struct ScaledDigits {
  char digits[decimalFormDigits + 1];
  std::size_t count = 0;  // digits held
  std::size_t zeros = 0;  // zeros behind them
  std::size_t size() const { return count + zeros; }
  char at(std::size_t i) const { return i < count ? digits[i] : '0'; }
};

ScaledDigits roundedToDecimals(const DecimalDigits& form, int decimals) {
  ScaledDigits scaled;
  if (form.digits() == "0") return scaled;
  if (form.exponent >= -decimals) {
    std::memcpy(scaled.digits, form.buffer, sizeof form.buffer);  // the digits beyond count unused
    scaled.count = static_cast<std::size_t>(form.count);
    scaled.zeros = static_cast<std::size_t>(form.exponent + decimals);
    return scaled;
  }
  const long dropped = -static_cast<long>(decimals) - form.exponent;
  const long kept = form.count - dropped;
  if (kept < 0) return scaled;
  const std::size_t keep = static_cast<std::size_t>(kept);
  std::memcpy(scaled.digits, form.buffer, sizeof form.buffer);
  scaled.count = keep;
  if (form.buffer[keep] >= '5' && incrementDigits(scaled.digits, keep)) {
    // Through nines (or from nothing) to the next power of ten: "1" and the zeros.
    scaled.digits[0] = '1';
    if (keep > 0) scaled.digits[keep] = '0';
    scaled.count = keep + 1;
  }
  return scaled;
}

// The text of the digits' path, a character at a time.
struct Writer {
  char* at;
  void put(char c) { *at++ = c; }
  void put(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void repeat(char c, std::size_t n) {
    std::memset(at, c, n);
    at += n;
  }
};

// The field of a value far too wide for it: "%", a blank or "-", the mantissa in the field's
// width, "D" and a two-digit exponent.
template <class Out>
void writeExponentialField(Out& out, const NumberTemplate& field, bool negative, const DecimalDigits& form) {
  // The sign takes the first position before the point; the mantissa digits the rest.
  const int mantissaDigits = field.integerPositions() > 1 ? field.integerPositions() - 1 : 0;
  int significant = mantissaDigits + field.decimals();
  if (significant == 0) significant = 1;  // a field of one position and no decimals keeps a digit
  const std::size_t shown = static_cast<std::size_t>(significant);

  char digits[decimalFormDigits];
  std::size_t held = static_cast<std::size_t>(form.count);
  std::memcpy(digits, form.buffer, held);
  // Power of ten of the leading position: the magnitude is about 0.d1d2... x 10^leading.
  long leading = static_cast<long>(form.count) + form.exponent;
  if (held > shown) {
    const bool roundUp = digits[shown] >= '5';
    held = shown;
    if (roundUp && incrementDigits(digits, held)) {
      digits[0] = '1';
      ++leading;
    }
  }
  const auto digit = [&](std::size_t i) { return i < held ? digits[i] : '0'; };
  const std::size_t beforePoint =
      mantissaDigits > 0 ? static_cast<std::size_t>(mantissaDigits) : (field.decimals() == 0 ? 1 : 0);

  out.put(overflowMark);
  out.put(negative ? minus : blank);
  for (std::size_t i = 0; i < beforePoint; ++i) out.put(digit(i));
  if (field.hasPoint()) {
    out.put(NumberTemplate::point);
    for (std::size_t i = beforePoint; i < shown; ++i) out.put(digit(i));
  }
  const long exponent = leading - static_cast<long>(beforePoint);
  const long exponentMagnitude = exponent < 0 ? -exponent : exponent;
  out.put(exponentLetter);
  out.put(exponent < 0 ? '-' : '+');
  if (exponentMagnitude >= exponentLimit) {
    out.put(overflowMark);
    out.put(static_cast<char>('0' + exponentMagnitude % decimalBase));
  } else {
    out.put(static_cast<char>('0' + exponentMagnitude / decimalBase));
    out.put(static_cast<char>('0' + exponentMagnitude % decimalBase));
  }
}

template <class Out>
void writeFieldText(Out& out, const NumberTemplate& field, bool negative, const DecimalDigits& form,
                    const ScaledDigits& scaled) {
  out.put(field.literal());
  const std::size_t decimals = static_cast<std::size_t>(field.decimals());
  const std::size_t integerDigits = scaled.size() > decimals ? scaled.size() - decimals : 0;
  const long needed = static_cast<long>(integerDigits) + (negative ? 1 : 0);
  const long positions = field.integerPositions();

  if (needed - positions > maxFixedOverflow) {
    writeExponentialField(out, field, negative, form);
  } else {
    if (needed < positions) {
      const std::size_t pad = static_cast<std::size_t>(positions - needed);
      // A value below one gets a "0" before the point, in the last position the padding leaves.
      out.repeat(blank, integerDigits == 0 ? pad - 1 : pad);
      if (negative) out.put(minus);
      if (integerDigits == 0) out.put('0');
    } else {
      if (needed > positions) out.put(overflowMark);
      if (negative) out.put(minus);
    }
    for (std::size_t i = 0; i < integerDigits; ++i) out.put(scaled.at(i));
    if (field.hasPoint()) {
      out.put(NumberTemplate::point);
      // The decimals, with the zeros that a short scaled text leaves out in front.
      if (scaled.size() < decimals) out.repeat('0', decimals - scaled.size());
      for (std::size_t i = integerDigits; i < scaled.size(); ++i) out.put(scaled.at(i));
    }
  }
  out.put(field.trailing());
}

// --- The integer path: the field written straight from the form as one integer ------------------

constexpr int digitCountLimit = 20;  // digits of the largest 64-bit integer
constexpr int widestScaleUp = 3;     // a form below 10^16 times 10^3 stays below 2^64

struct PowersOfTen {
  std::uint64_t powers[digitCountLimit];
  constexpr PowersOfTen() : powers() {
    std::uint64_t p = 1;
    for (int i = 0; i < digitCountLimit; ++i, p *= static_cast<std::uint64_t>(decimalBase)) powers[i] = p;
  }
};
constexpr PowersOfTen powersOfTen;

constexpr std::uint32_t hundred = 100;

// The form rounded half up to decimals, times 10^decimals: what roundedToDecimals makes, as an
// integer. False when it would not fit 64 bits (then the digits' path).
bool scaledByInteger(const DecimalInteger& form, int decimals, std::uint64_t& scaled) {
  const int shift = form.exponent + decimals;
  if (shift >= 0) {
    if (shift > widestScaleUp) return false;
    scaled = form.digits * powersOfTen.powers[shift];
    return true;
  }
  // The form has 16 digits, so dropping 17 or more leaves nothing, and rounds to nothing.
  const int dropped = -shift;
  if (dropped > decimalFormDigits + 1) {
    scaled = 0;
    return true;
  }
  const std::uint64_t unit = powersOfTen.powers[dropped];
  const std::uint64_t kept = form.digits / unit;
  // The first digit dropped is 5 or more exactly when what is dropped is half a unit or more.
  scaled = kept + (form.digits - kept * unit >= unit / 2 ? 1 : 0);
  return true;
}

// Decimal digits of value, 0 for 0: the bit length times log10(2), then one comparison.
int decimalDigitCount(std::uint64_t value) {
  constexpr int log10Of2Numerator = 1233, log10Of2Shift = 12, bitsOfWord = 64;
  const int bits = bitsOfWord - std::countl_zero(value);
  const int estimate = (bits * log10Of2Numerator) >> log10Of2Shift;  // digits, or one fewer
  return estimate + (estimate < digitCountLimit && value >= powersOfTen.powers[estimate] ? 1 : 0);
}

// The count lowest digits of value, leading zeros kept, written to end at end; value without them.
std::uint64_t writeDigitsBackwards(char* end, std::uint64_t value, std::size_t count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    writeTwoDigits(end, static_cast<std::uint32_t>(value % hundred));
    value /= hundred;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + value % static_cast<std::uint64_t>(decimalBase));
    value /= static_cast<std::uint64_t>(decimalBase);
  }
  return value;
}

char* writeText(char* out, std::string_view text) {
  for (char c : text) *out++ = c;
  return out;
}

// The field of writeFieldText's fixed form from the scaled integer: the same layout, written
// with the digits in place. Null when the value is too wide for the fixed form.
char* writeFixedField(char* out, const NumberTemplate& field, bool negative, std::uint64_t scaled) {
  const std::size_t decimals = static_cast<std::size_t>(field.decimals());
  const std::size_t digitCount = static_cast<std::size_t>(decimalDigitCount(scaled));
  const std::size_t integerDigits = digitCount > decimals ? digitCount - decimals : 0;
  const long needed = static_cast<long>(integerDigits) + (negative ? 1 : 0);
  const long positions = field.integerPositions();
  if (needed - positions > maxFixedOverflow) return nullptr;

  out = writeText(out, field.literal());
  if (needed < positions) {
    const std::size_t pad = static_cast<std::size_t>(positions - needed);
    // A value below one gets a "0" before the point, in the last position the padding leaves.
    const std::size_t blanks = integerDigits == 0 ? pad - 1 : pad;
    for (std::size_t i = 0; i < blanks; ++i) *out++ = blank;
    if (negative) *out++ = minus;
    if (integerDigits == 0) *out++ = '0';
  } else {
    if (needed > positions) *out++ = overflowMark;
    if (negative) *out++ = minus;
  }
  // The decimals first, from the right: the zeros a short scaled value leaves in front come out
  // of the integer itself; then the point, then the integer digits.
  char* const decimalsAt = out + integerDigits + (field.hasPoint() ? 1 : 0);
  const std::uint64_t whole = writeDigitsBackwards(decimalsAt + decimals, scaled, field.hasPoint() ? decimals : 0);
  if (field.hasPoint()) out[integerDigits] = NumberTemplate::point;
  writeDigitsBackwards(out + integerDigits, whole, integerDigits);
  out = decimalsAt + (field.hasPoint() ? decimals : 0);
  return writeText(out, field.trailing());
}

}  // namespace

char* writeUsingText(char* out, const NumberTemplate& field, double value) {
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  DecimalInteger integerForm;
  std::uint64_t scaled = 0;
  if (decimalInteger(magnitude, integerForm) && scaledByInteger(integerForm, field.decimals(), scaled)) {
    if (char* end = writeFixedField(out, field, negative, scaled)) return end;
  }
  const DecimalDigits form = decimalForm(magnitude);
  Writer writer{out};
  writeFieldText(writer, field, negative, form, roundedToDecimals(form, field.decimals()));
  return writer.at;
}

UsingText::UsingText(const NumberTemplate& field, double value) {
  if (field.textRoom() <= localSize) {
    view_ = std::string_view(local_, static_cast<std::size_t>(writeUsingText(local_, field, value) - local_));
    return;
  }
  wide_.assign(field.textRoom(), blank);
  wide_.resize(static_cast<std::size_t>(writeUsingText(wide_.data(), field, value) - wide_.data()));
  view_ = wide_;
}

std::string usingText(const NumberTemplate& numberTemplate, double value) {
  return std::string(UsingText(numberTemplate, value).view());
}

}  // namespace tarnwell
