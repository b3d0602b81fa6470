// The fix as NMEA 0183 (version 2.3 and later) sentences, as a chart plotter takes a position from
// a GPS: $GPRMC and $GPGLL with the mode indicator E (estimated, dead reckoning) and $GPGGA with
// the fix quality 6 (estimated). The status fields are A (data valid), as receivers give an
// estimated fix, so that a plotter shows the position rather than dropping it; the mode and the
// quality say it is not a satellite fix.
//
// Each sentence is "$", its fields, "*", the checksum in two upper-case hexadecimal digits and CR
// LF, at most nmeaLongestSentence bytes. Latitude "ddmm.mmmm" and longitude "dddmm.mmmm", the
// minutes rounded to 0.0001' (carrying into the degrees); the time "hhmmss.ss" and the date "ddmmyy"
// of the instant rounded to the millisecond as the ISO texts give it (roundedTime, carried into
// the minute and the date), its seconds then cut to the hundredth.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quantities/UtcTime.h"
#include "quantities/Position.h"

namespace tarnwell {

inline constexpr std::size_t nmeaLongestSentence = 82;  // "$" to LF, as NMEA 0183 allows
inline constexpr int nmeaMinuteDecimals = 4;
inline constexpr int nmeaConventionalPort = 10110;      // the port chart plotters listen on for NMEA over IP

// What the sentences tell.
struct NmeaFix {
  Position position;             // [-90, 90], [-180, 180]
  UtcTime time;                // of the fix, UTC
  double courseOverGround = 0; // degrees true [0, 360)
  double speedKnots = 0;       // >= 0
};

// The checksum of a sentence's text between "$" and "*": the exclusive or of its bytes, as two
// upper-case hexadecimal digits.
std::string nmeaChecksum(std::string_view fields);

// "$" + fields + "*" + checksum + CR LF.
std::string nmeaSentence(std::string_view fields);

// $GPRMC, $GPGGA and $GPGLL for the fix, in that order, each a whole sentence.
std::vector<std::string> nmeaFixSentences(const NmeaFix& fix);

}  // namespace tarnwell
