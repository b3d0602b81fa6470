#include "quantities/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "runtime/Ascii.h"

namespace tarnwell {

std::optional<DecimalScan> scanDecimal(std::string_view text, bool allowSign) {
  DecimalScan scan;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (!allowSign) return std::nullopt;
    negative = text[i] == '-';
    scan.sign = true;
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    scan.fraction = true;
    ++i;
    while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  const std::string_view number = text.substr(start, i - start);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  scan.value = negative ? -value : value;
  scan.length = i;
  return scan;
}

namespace {

void appendPadded(std::string& text, std::string_view figures, int width) {
  if (width > 0 && figures.size() < static_cast<std::size_t>(width))
    text.append(static_cast<std::size_t>(width) - figures.size(), ' ');
  text.append(figures);
}

}  // namespace

void appendFixed(std::string& text, double value, int decimals, int width, bool withSign) {
  char figures[384];  // the longest is DBL_MAX's 309 whole digits, a sign, a point and 17 decimals
  std::size_t length = 0;
  if (!std::isfinite(value)) {
    // printf's own words for these; no table writes them, so its speed does not matter.
    length = static_cast<std::size_t>(std::snprintf(figures, sizeof figures, withSign ? "%+.*f" : "%.*f", decimals, value));
  } else {
    char* start = figures;
    if (withSign && !std::signbit(value)) *start++ = '+';
    const std::to_chars_result written =
        std::to_chars(start, figures + sizeof figures, value, std::chars_format::fixed, decimals);
    length = static_cast<std::size_t>(written.ptr - figures);
  }
  appendPadded(text, std::string_view(figures, length), width);
}

std::string fixedText(double value, int decimals, int width, bool withSign) {
  std::string text;
  appendFixed(text, value, decimals, width, withSign);
  return text;
}

void appendZeroPadded(std::string& text, long long value, int digits) {
  char figures[24];
  char* end = figures + sizeof figures;
  char* at = end;
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const std::size_t written = static_cast<std::size_t>(end - at) + (value < 0 ? 1 : 0);
  if (value < 0) text += '-';
  if (digits > 0 && written < static_cast<std::size_t>(digits)) text.append(static_cast<std::size_t>(digits) - written, '0');
  text.append(at, end);
}

}  // namespace tarnwell
