// Angles in degrees and minutes of arc: the rounding to whole degrees and minutes, or to degrees,
// minutes and a tenth of a minute (the rounded minutes carried into the degrees), the texts
// made from it, and the reading of angles and positions as navigators write them. The almanac,
// the fix report and the plotting sheet all print their angles from here, and the sight log and
// the commands read theirs; the interactive program keeps its own rounding and display
// (report/DegMinDisplay).
//
// The hemisphere of a value that rounds to zero. Every text here writes the hemisphere (or the
// sign) of the value AS PRINTED: a value that prints as zero degrees and zero minutes (00 00.0)
// is neither north nor south, and is written as the positive one, N or E, with no minus sign.
// So -0.00001 is "00 00.0'N" and "000 00.0'E" in the fix's table, "00°00.0'N" on the sheet and
// "N  0 00.0" as a declination; -0.002 (0.1' south) is "00 00.1'S".
//
// Which rounding each quantity uses (all to the nearest step, half away from zero, of the double
// product named; see StepProduct):
//
//   quantity                          text                   step   product       range
//   GHA, SHA (almanac, fix table)     hourAngleText          0.1'   minutesFirst  turn
//   declination (almanac, fix table)  declinationText        0.1'   minutesFirst  magnitude
//   SD, HP, v, d (in minutes)         minutesText            0.1'   minutes x 10  signed
//   latitude, longitude (fix text)    latitudeText, longitudeText (spaced)
//                                                            0.1'   oneProduct    magnitude
//   latitude, longitude (the sheet)   latitudeText, longitudeText (degreeSign)
//                                                            1' or 0.1' (the graticule's step)
//                                                                   oneProduct    magnitude
//   Hs, Ho, Hc (fix table)            altitudeText           0.1'   oneProduct    magnitude, signed
//   latitude, longitude (NMEA 0183)   nmeaPositionText       0.0001' minutesFirst magnitude
#pragma once

#include <string>
#include <string_view>

#include "quantities/Angles.h"
#include "quantities/Position.h"
#include "runtime/Result.h"

namespace tarnwell {

// What an angle is rounded to: a whole minute of arc or a tenth of one.
enum class MinuteStep { minute = 1, tenth = 10, tenThousandth = 10000 };

// What is rounded: the magnitude of the angle (a latitude, a declination, an altitude; the caller
// keeps the sign), or the angle reduced to one turn, [0, 360) degrees (an hour angle).
enum class AngleRange { magnitude, turn };

// How the count of steps is formed from the degrees before it is rounded. The two differ only on a
// value within a unit or two in the last place of a half step, but a value typed in decimal
// minutes sits there often: 0 + 0.35/60 degrees is 0 00.3' with oneProduct and 0 00.4' with
// minutesFirst, 0 + 30.75/60 is 0 30.8' and 0 30.7' (about one such value in eleven). Neither is
// the decimal rounding of the typed text (the degrees are binary); each caller keeps the one it
// has always printed with.
//   oneProduct:   degrees x steps a degree (600 or 60), one rounded product; the fix report, the
//                 plotting sheet.
//   minutesFirst: (degrees x 60) x steps a minute, two rounded products; the almanac's texts.
enum class StepProduct { oneProduct, minutesFirst };

struct DegMinRounding {
  MinuteStep step = MinuteStep::tenth;
  AngleRange range = AngleRange::magnitude;
  StepProduct product = StepProduct::oneProduct;
};

// An angle in whole degrees, whole minutes and tenths of a minute, all of them not negative.
struct DegMin {
  long degrees;  // [0, 360) for a turn; any size for a magnitude
  long minutes;  // [0, 60)
  long tenths;   // the minute's fraction in steps: [0, 10) tenths; [0, 10000) with MinuteStep::tenThousandth;
                 // always 0 when rounded to a whole minute

  // True when the angle rounded to nothing: the caller shows no sign or hemisphere for it.
  bool isZero() const { return degrees == 0 && minutes == 0 && tenths == 0; }
  bool operator==(const DegMin&) const = default;
};

// degrees rounded to how.step: the count of steps (StepProduct) rounded half away from zero
// (std::lround). The tie that decides is the double product's, not the decimal one of a typed
// value: 5 + 3.25/60 degrees, typed as 5 03.25', gives 3032.4999999999995 tenths with oneProduct
// (5 03.2') and 3032.5 with minutesFirst (5 03.3'). A count that reaches a whole degree carries:
// 12 59.96' is 13 00.0'. With AngleRange::turn the rounded count is reduced to one turn, so
// 359 59.96' is 0 00.0' and -0.5 is 359 30.0'; with AngleRange::magnitude the sign is dropped
// before rounding, so -(5 03.24') is 5 03.2'. Exact within these rules (integer arithmetic after the
// one rounding to a count) for |degrees| below 1.5e16 (2^63 tenths of a minute); beyond that, and
// for an infinity or a NaN, the result is whatever std::lround gives and means nothing.
DegMin roundDegMin(double degrees, DegMinRounding how = {});

// The almanac's texts: whole degrees and minutes to a tenth of a minute, rounded as
// (degrees x 60) x 10 (StepProduct::minutesFirst).

// An hour angle (GHA, SHA) in degrees, any value, as "ddd mm.m" in 8 columns: reduced to
// [0, 360) and rounded to 0.1' (359 59.96' shows as "  0 00.0"). Example: "123 45.6".
std::string hourAngleText(double degrees);

// A declination in degrees, [-90, 90], rounded to 0.1' with its hemisphere first: S for a
// value south of the equator that does not round to zero, else N. spaced: "N 12 34.5" (9
// columns); compact, as on the daily page: "N12 34.5" (8 columns).
std::string declinationText(double degrees, bool spaced = true);

// An angle in minutes of arc to 0.1', right-aligned in width columns: "16.3", "-0.6"; a value
// that rounds to zero is " 0.0", never "-0.0".
std::string minutesText(double minutes, int width = 4);

// How a position's degrees and minutes are written: spaced, as in a text ("32 45.0'N"), or with
// the degree sign (UTF-8), as drawn on the sheet ("32°45.0'N").
enum class DegMinForm { spaced, degreeSign };

// A latitude in degrees, [-90, 90], as two-digit degrees, the minutes (to a tenth with
// MinuteStep::tenth, whole with MinuteStep::minute: "32 45'N") and the hemisphere after them,
// rounded once as degrees x steps a degree (StepProduct::oneProduct), carrying into the degrees
// ("36 59.96'" is "37 00.0'N"). The hemisphere is that of the value as printed (see above).
std::string latitudeText(double lat, DegMinForm form = DegMinForm::spaced, MinuteStep step = MinuteStep::tenth);

// A longitude in degrees, [-180, 180], the same way with three-digit degrees and E or W:
// "015 30.0'W", "014°05'W"; -180 is "180 00.0'W", a value that rounds to zero "000 00.0'E".
std::string longitudeText(double lon, DegMinForm form = DegMinForm::spaced, MinuteStep step = MinuteStep::tenth);

// A position: latitudeText and longitudeText to 0.1', one blank between them as the fix's texts
// write it, "32 45.0'N 015 30.0'W" (20 columns), or two with the degree sign as the sheet draws
// it, "32°45.0'N  015°30.0'W".
std::string positionText(const Position& position, DegMinForm form = DegMinForm::spaced);

// A position as the four fields of an NMEA 0183 sentence write it, "3213.5554,N,05544.5506,W":
// the latitude's two-digit and the longitude's three-digit degrees with the minutes to 0.0001'
// straight after them, rounded as (degrees x 60) x 10^4 (StepProduct::minutesFirst) and carried
// into the degrees, each followed by its hemisphere as printed (see above).
std::string nmeaPositionText(const Position& position);

// A true azimuth or bearing in degrees, any finite value, to 0.1 degree as the result screen
// gives it: wrapped into [0, 360), three figures before the point, "092.9", and "000.0" for
// anything that rounds to 360.
std::string azimuthText(double degrees);

// A true azimuth, bearing or course in degrees, any finite value, to the whole degree in three
// figures, "045": wrapped into [0, 360) and rounded half away from zero, so that 318.5 is "319"
// and anything from 359.5 on is "000" (never "360").
std::string wholeBearingText(double degrees);

// An altitude (Hs, Ho, Hc) in degrees, any finite value, as the fix's table writes it: whole
// degrees, a blank and the minutes to 0.1', right-aligned in width columns (0 to 64; a wider
// text is not cut): "45 12.3", "-0 12.3" below the horizon, "120 30.4" from an artificial
// horizon. A value that rounds to zero has no minus sign.
std::string altitudeText(double degrees, int width = 7);

// Reading angles and positions as navigators write them (parseAngle, parsePosition).
//
// An angle is decimal degrees ("34.205", "-0.5") or degrees and minutes ("34 12.3", "34°12.3'",
// "34°12.3", "34° 12.3′"). The degree sign may be UTF-8 (°) or the single byte 248, the degree
// sign of code page 437; the minute mark is ' or ′ and may be left out. Minutes are 0 to below
// 60 and follow whole degrees; a sign before the degrees covers the minutes too. Blanks around
// the text are ignored.
//
// A position is a latitude and then a longitude, each an angle followed by its hemisphere letter
// (N or S, E or W, either case) or signed with north and east positive, between them blanks or a
// comma: "32 45.0N 015 30.0W", "32°45.0'N 15°30.0'W", "32.75N 15.5W", "32.75 -15.5",
// "32.75, -15.5", "-32°45' 15°30'". A coordinate in degrees and minutes needs its hemisphere
// letter, its degree sign or its minute mark, so that "32 45" is never read as one coordinate
// when it may be two: "32 45.0 015 30.0" is refused.
//
// Errors quote the text (control bytes as '?') and say what was expected where, counting
// characters from 1.

// An angle in decimal degrees: the double nearest the decimal text, or for degrees and minutes
// degrees + minutes / 60 in double precision (within 1e-15 degrees). Any finite magnitude; the
// caller checks its range.
Result<double> parseAngle(std::string_view text);

// A position; the latitude within [-90, 90] and the longitude within [-180, 180].
Result<Position> parsePosition(std::string_view text);

}  // namespace tarnwell
