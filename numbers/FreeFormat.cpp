#include "numbers/FreeFormat.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "numbers/DecimalForm.h"

namespace tarnwell {

namespace {

// Fixed form holds while the last digit's power of ten and the count of digits before the point
// stay within the sixteen digits of the form.
constexpr int fixedFormLimit = decimalFormDigits;
constexpr int hundreds = 100;
constexpr int decimalBase = 10;

char* writeDigits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* writeZeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

char* writeExponent(char* out, int exponent) {
  *out++ = 'D';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= hundreds) *out++ = static_cast<char>('0' + magnitude / hundreds);
  *out++ = static_cast<char>('0' + magnitude / decimalBase % decimalBase);
  *out++ = static_cast<char>('0' + magnitude % decimalBase);
  return out;
}

}  // namespace

char* writeFree(char* out, double value) {
  *out++ = value < 0 ? '-' : ' ';
  const DecimalDigits form = decimalForm(std::fabs(value));
  const int count = form.count;
  const int beforePoint = count + form.exponent;

  if (std::abs(form.exponent) <= fixedFormLimit && beforePoint <= fixedFormLimit) {
    if (beforePoint <= 0) {
      // No "0" before the point: 0.5 is ".5".
      *out++ = '.';
      out = writeZeros(out, -beforePoint);
      out = writeDigits(out, form.buffer, count);
    } else if (beforePoint >= count) {
      out = writeDigits(out, form.buffer, count);
      out = writeZeros(out, beforePoint - count);
    } else {
      out = writeDigits(out, form.buffer, beforePoint);
      *out++ = '.';
      out = writeDigits(out, form.buffer + beforePoint, count - beforePoint);
    }
  } else {
    *out++ = form.buffer[0];
    if (count > 1) {
      *out++ = '.';
      out = writeDigits(out, form.buffer + 1, count - 1);
    }
    out = writeExponent(out, beforePoint - 1);
  }
  *out++ = ' ';
  return out;
}

std::string formatFree(double value) {
  char text[freeTextRoom];
  return std::string(text, writeFree(text, value));
}

}  // namespace tarnwell
