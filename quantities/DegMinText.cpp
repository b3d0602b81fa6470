#include "quantities/DegMin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "quantities/Angles.h"
#include "quantities/DecimalText.h"

namespace tarnwell {

namespace {

constexpr int tenthsPerMinute = 10;
constexpr double tenthsPerDegree = 10;
constexpr int minuteFigures = 2;
constexpr int azimuthDegreeFigures = 3;

// The almanac's angles are rounded to a tenth of a minute as (degrees x 60) x 10.
constexpr DegMinRounding declinationRounding{.step = MinuteStep::tenth, .product = StepProduct::minutesFirst};
constexpr DegMinRounding hourAngleRounding{
    .step = MinuteStep::tenth, .range = AngleRange::turn, .product = StepProduct::minutesFirst};

// printf's "%*ld": right-aligned in width columns.
void appendAligned(std::string& text, long value, int width) {
  char figures[24];
  const std::to_chars_result written = std::to_chars(figures, figures + sizeof figures, value);
  const std::size_t length = static_cast<std::size_t>(written.ptr - figures);
  if (width > 0 && length < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - length, ' ');
  text.append(figures, length);
}

// " MM.m" (or "'MM'" and so on by the caller): the minutes in two figures, the tenths after a point.
void appendMinutes(std::string& text, const DegMin& dm) {
  appendZeroPadded(text, dm.minutes, minuteFigures);
  text += '.';
  appendAligned(text, dm.tenths, 0);
}

// Whole degrees in degreeWidth columns and minutes with one decimal, of an angle already rounded
// to tenths of a minute ("%3d %02d.%d").
std::string degreesAndMinutes(const DegMin& dm, int degreeWidth) {
  std::string shown;
  appendAligned(shown, static_cast<int>(dm.degrees), degreeWidth);
  shown += ' ';
  appendMinutes(shown, dm);
  return shown;
}

// The one hemisphere rule: the sign of the value as printed. A value that prints as zero is
// written as the positive one (N, E, no minus sign).
bool printsNegative(double degrees, const DegMin& printed) { return degrees < 0 && !printed.isZero(); }

std::string coordinateText(double degrees, DegMinForm form, MinuteStep step, int degreeDigits, char positive,
                         char negative) {
  const DegMin dm = roundDegMin(degrees, {.step = step});
  const char hemisphere = printsNegative(degrees, dm) ? negative : positive;
  std::string text;
  appendZeroPadded(text, dm.degrees, degreeDigits);
  text += form == DegMinForm::degreeSign ? "\u00B0" : " ";
  if (step == MinuteStep::tenth) {
    appendMinutes(text, dm);
  } else {
    appendZeroPadded(text, dm.minutes, minuteFigures);
  }
  text += '\'';
  text += hemisphere;
  return text;
}

}  // namespace

std::string hourAngleText(double degrees) {
  return degreesAndMinutes(roundDegMin(degrees, hourAngleRounding), 3);
}

std::string declinationText(double degrees, bool spaced) {
  const DegMin dm = roundDegMin(degrees, declinationRounding);
  std::string shown(1, printsNegative(degrees, dm) ? 'S' : 'N');
  if (spaced) shown += ' ';
  shown += degreesAndMinutes(dm, 2);
  return shown;
}

std::string minutesText(double minutes, int width) {
  const double rounded = std::round(minutes * tenthsPerMinute) / tenthsPerMinute;
  return fixedText(rounded == 0 ? 0.0 : rounded, 1, width);
}

std::string latitudeText(double lat, DegMinForm form, MinuteStep step) {
  return coordinateText(lat, form, step, 2, 'N', 'S');
}

std::string longitudeText(double lon, DegMinForm form, MinuteStep step) {
  return coordinateText(lon, form, step, 3, 'E', 'W');
}

std::string positionText(const Position& position, DegMinForm form) {
  const char* between = form == DegMinForm::degreeSign ? "  " : " ";
  return latitudeText(position.lat, form) + between + longitudeText(position.lon, form);
}

std::string nmeaPositionText(const Position& position) {
  constexpr DegMinRounding nmeaRounding{
      .step = MinuteStep::tenThousandth, .range = AngleRange::magnitude, .product = StepProduct::minutesFirst};
  const auto field = [&](double degrees, int degreeDigits, char positive, char negative) {
    const DegMin dm = roundDegMin(degrees, nmeaRounding);
    std::string text;
    appendZeroPadded(text, dm.degrees, degreeDigits);
    appendZeroPadded(text, dm.minutes, minuteFigures);
    text += '.';
    appendZeroPadded(text, dm.tenths, 4);
    text += ',';
    text += printsNegative(degrees, dm) ? negative : positive;
    return text;
  };
  return field(position.lat, 2, 'N', 'S') + "," + field(position.lon, 3, 'E', 'W');
}

std::string wholeBearingText(double degrees) {
  long whole = std::lround(wrap360(degrees));
  if (whole >= static_cast<long>(fullTurn)) whole = 0;
  std::string text;
  appendZeroPadded(text, whole, azimuthDegreeFigures);
  return text;
}

std::string azimuthText(double degrees) {
  double tenths = std::round(wrap360(degrees) * tenthsPerDegree);
  if (tenths >= fullTurn * tenthsPerDegree) tenths = 0;
  if (!std::isfinite(tenths)) {
    char text[16];
    std::snprintf(text, sizeof text, "%05.1f", tenths);
    return text;
  }
  // A whole number of tenths in [0, 3600): "%05.1f" of it over ten is its figures with a point.
  const long whole = static_cast<long>(tenths);
  std::string text;
  appendZeroPadded(text, whole / tenthsPerMinute, azimuthDegreeFigures);
  text += '.';
  text += static_cast<char>('0' + whole % tenthsPerMinute);
  return text;
}

std::string altitudeText(double degrees, int width) {
  const DegMin dm = roundDegMin(degrees);
  std::string figures;
  if (printsNegative(degrees, dm)) figures += '-';
  appendAligned(figures, dm.degrees, 0);
  figures += ' ';
  appendMinutes(figures, dm);
  const std::size_t columns = static_cast<std::size_t>(std::clamp(width, 0, 64));
  if (figures.size() < columns) figures.insert(0, columns - figures.size(), ' ');
  return figures;
}

}  // namespace tarnwell
