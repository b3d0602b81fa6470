#include "exports/NmeaSentences.h"

#include <cmath>
#include <cstdio>

#include "exports/ExportText.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

constexpr long millisecondsPerSecond = 1000, millisecondsPerCentisecond = 10;

// t is the instant rounded to the millisecond (roundedTime), as every text of the fix gives it.
std::string timeField(const UtcTime& t) {
  const long centiseconds = std::lround(t.second * millisecondsPerSecond) / millisecondsPerCentisecond;
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%02ld.%02ld", t.hour, t.minute, centiseconds / 100, centiseconds % 100);
  return text;
}

std::string dateField(const UtcTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", t.day, t.month, t.year % 100);
  return text;
}

// Degrees true to a tenth, 359.96 written 0.0.
std::string courseField(double course) {
  const std::string text = fixedDecimal(course, 1);
  return text == "360.0" ? "0.0" : text;
}

}  // namespace

std::string nmeaChecksum(std::string_view fields) {
  unsigned sum = 0;
  for (const char c : fields) sum ^= static_cast<unsigned char>(c);
  char text[4];
  std::snprintf(text, sizeof text, "%02X", sum & 0xFFu);
  return text;
}

std::string nmeaSentence(std::string_view fields) {
  std::string sentence;
  sentence.reserve(fields.size() + 6);
  sentence += '$';
  sentence += fields;
  sentence += '*';
  sentence += nmeaChecksum(fields);
  sentence += "\r\n";
  return sentence;
}

std::vector<std::string> nmeaFixSentences(const NmeaFix& fix) {
  const UtcTime at = roundedTime(fix.time, 3);
  const std::string time = timeField(at);
  const std::string position = nmeaPositionText(fix.position);
  // RMC: time, status, position, speed over ground (knots), course over ground (true), date,
  // magnetic variation and its side (not known), mode.
  const std::string rmc = "GPRMC," + time + ",A," + position + "," + fixedDecimal(fix.speedKnots, 1) + "," +
                          courseField(fix.courseOverGround) + "," + dateField(at) + ",,,E";
  // GGA: time, position, quality, satellites, HDOP, altitude and its unit, geoid separation and
  // its unit, age of differential data, station (the unknown left empty).
  const std::string gga = "GPGGA," + time + "," + position + ",6,00,,,M,,M,,";
  // GLL: position, time, status, mode.
  const std::string gll = "GPGLL," + position + "," + time + ",A,E";
  return {nmeaSentence(rmc), nmeaSentence(gga), nmeaSentence(gll)};
}

}  // namespace tarnwell
