// Angles in degrees and minutes as the almanac, the fix's table and the sheet print them: the
// carries, and the one hemisphere rule at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quantities/DegMin.h"

namespace tarnwell {
namespace {

struct AngleCase {
  double degrees;
  const char* text;
};

TEST(AngleText, HourAnglesAreReducedToOneCircleAndRoundedToATenthOfAMinute) {
  const AngleCase cases[] = {
      {0, "  0 00.0"},
      {123.76, "123 45.6"},
      {5.0 + 3.24 / 60, "  5 03.2"},
      {5.0 + 3.25 / 60 + 1e-9, "  5 03.3"},       // a half tenth rounds up
      {12.0 + 59.96 / 60, " 13 00.0"},            // the minutes carry into the degrees
      {359.0 + 59.96 / 60, "  0 00.0"},           // and the degrees into the next circle
      {359.0 + 59.94 / 60, "359 59.9"},
      {360, "  0 00.0"},
      {-0.5, "359 30.0"},                         // a negative angle counts back from 360
      {725.25, "  5 15.0"},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(hourAngleText(c.degrees), c.text);
  }
}

TEST(AngleText, DeclinationsTakeTheHemisphereOfTheValueAsPrinted) {
  struct DecCase {
    double degrees;
    const char* spaced;
    const char* compact;
  };
  const DecCase cases[] = {
      {12.0 + 34.5 / 60, "N 12 34.5", "N12 34.5"},
      {-(23.0 + 26.1 / 60), "S 23 26.1", "S23 26.1"},
      {-(5.0 + 3.0 / 60), "S  5 03.0", "S 5 03.0"},
      {0, "N  0 00.0", "N 0 00.0"},
      {-0.0, "N  0 00.0", "N 0 00.0"},
      {-0.0001, "N  0 00.0", "N 0 00.0"},    // just south of the equator, but printed as zero
      {-0.002, "S  0 00.1", "S 0 00.1"},     // 0.12' south: printed south
      {89.0 + 59.97 / 60, "N 90 00.0", "N90 00.0"},
      {-(8.0 + 59.95 / 60 + 1e-9), "S  9 00.0", "S 9 00.0"},
  };
  for (const DecCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(declinationText(c.degrees), c.spaced);
    EXPECT_EQ(declinationText(c.degrees, false), c.compact);
  }
}

TEST(AngleText, MinutesAreRightAlignedWithOneDecimalAndNoNegativeZero) {
  const struct {
    double minutes;
    int width;
    const char* text;
  } cases[] = {
      {16.27, 4, "16.3"}, {0.04, 4, " 0.0"}, {-0.04, 4, " 0.0"}, {-0.6, 4, "-0.6"}, {54.25, 6, "  54.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    EXPECT_EQ(minutesText(c.minutes, c.width), c.text);
  }
}

struct DegMinCase {
  double value;
  bool tenths;
  const char* latitude;
  const char* longitude;
};

TEST(DegMinText, SheetPositionsInDegreesAndMinutesRoundAndCarry) {
  const DegMinCase cases[] = {
      {36.5, false, "36\u00B030'N", "036\u00B030'E"},
      {-14.0 - 5.3 / 60, true, "14\u00B005.3'S", "014\u00B005.3'W"},
      {-14.0 - 5.3 / 60, false, "14\u00B005'S", "014\u00B005'W"},
      {36.0 + 59.96 / 60, true, "37\u00B000.0'N", "037\u00B000.0'E"},   // carries into the degrees
      {36.0 + 59.6 / 60, false, "37\u00B000'N", "037\u00B000'E"},
      {-0.2 / 60, false, "00\u00B000'N", "000\u00B000'E"},              // rounds to zero: no sign
      {-0.2 / 60, true, "00\u00B000.2'S", "000\u00B000.2'W"},
      {-180, false, "180\u00B000'S", "180\u00B000'W"},
      {0.05 / 60, true, "00\u00B000.1'N", "000\u00B000.1'E"},           // half a tenth goes up
  };
  for (const DegMinCase& c : cases) {
    SCOPED_TRACE(c.value);
    const MinuteStep step = c.tenths ? MinuteStep::tenth : MinuteStep::minute;
    EXPECT_EQ(longitudeText(c.value, DegMinForm::degreeSign, step), c.longitude);
    if (std::fabs(c.value) <= 90) {
      EXPECT_EQ(latitudeText(c.value, DegMinForm::degreeSign, step), c.latitude);
    }
  }
}

// One hemisphere rule in every output: a value that prints as zero is N and E, in the fix's table,
// on the sheet, as a declination and as an altitude (no minus sign); one that prints as a tenth
// keeps its own side.
TEST(DegMinText, AValueThatPrintsAsZeroIsNorthAndEastEverywhere) {
  const struct {
    double degrees;
    const char* latitude;      // spaced, to 0.1'
    const char* longitude;
    const char* drawnLatitude; // degree sign, to 1'
    const char* drawnLongitude;
    const char* declination;
    const char* altitude;
  } cases[] = {
      {0.0, "00 00.0'N", "000 00.0'E", "00\u00B000'N", "000\u00B000'E", "N  0 00.0", "  0 00.0"},
      {-0.0, "00 00.0'N", "000 00.0'E", "00\u00B000'N", "000\u00B000'E", "N  0 00.0", "  0 00.0"},
      {0.00001, "00 00.0'N", "000 00.0'E", "00\u00B000'N", "000\u00B000'E", "N  0 00.0", "  0 00.0"},
      {-0.00001, "00 00.0'N", "000 00.0'E", "00\u00B000'N", "000\u00B000'E", "N  0 00.0", "  0 00.0"},
      {-0.04 / 60, "00 00.0'N", "000 00.0'E", "00\u00B000'N", "000\u00B000'E", "N  0 00.0", "  0 00.0"},
      {-0.06 / 60, "00 00.1'S", "000 00.1'W", "00\u00B000'N", "000\u00B000'E", "S  0 00.1", " -0 00.1"},
      {-0.6 / 60, "00 00.6'S", "000 00.6'W", "00\u00B001'S", "000\u00B001'W", "S  0 00.6", " -0 00.6"},
      {-(10 + 59.96 / 60), "11 00.0'S", "011 00.0'W", "11\u00B000'S", "011\u00B000'W", "S 11 00.0", "-11 00.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(latitudeText(c.degrees), c.latitude);
    EXPECT_EQ(longitudeText(c.degrees), c.longitude);
    EXPECT_EQ(latitudeText(c.degrees, DegMinForm::degreeSign, MinuteStep::minute), c.drawnLatitude);
    EXPECT_EQ(longitudeText(c.degrees, DegMinForm::degreeSign, MinuteStep::minute), c.drawnLongitude);
    EXPECT_EQ(declinationText(c.degrees), c.declination);
    EXPECT_EQ(altitudeText(c.degrees, 8), c.altitude);
  }
}

// The fix's table: a minute that rounds to 60 is carried, widths grow for what does not fit.
TEST(DegMinText, TablePositionsAndAltitudesCarryAndAlign) {
  EXPECT_EQ(latitudeText(32.75), "32 45.0'N");
  EXPECT_EQ(longitudeText(-15.5), "015 30.0'W");
  EXPECT_EQ(latitudeText(36 + 59.96 / 60), "37 00.0'N");
  EXPECT_EQ(longitudeText(-(179 + 59.97 / 60)), "180 00.0'W");
  EXPECT_EQ(latitudeText(-90), "90 00.0'S");
  EXPECT_EQ(altitudeText(45.205), "45 12.3");
  EXPECT_EQ(altitudeText(-0.205), "-0 12.3");
  EXPECT_EQ(altitudeText(-10.875), "-10 52.5");
  EXPECT_EQ(altitudeText(120.5067), "120 30.4");
  EXPECT_EQ(altitudeText(44 + 59.95 / 60 + 1e-9), "45 00.0");
}

TEST(DegMinText, PositionsCarryTheirHemispheresAfterTheMinutes) {
  const struct {
    Position position;
    const char* text;
  } cases[] = {
      {{32.75, -15.5}, "32 45.0'N 015 30.0'W"},
      {{-0.01, 0.01}, "00 00.6'S 000 00.6'E"},
      {{59.99999, 179.99999}, "60 00.0'N 180 00.0'E"},  // the minutes carried into the degrees
      {{-89.5, -180}, "89 30.0'S 180 00.0'W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(positionText(c.position), c.text);
    // Drawn on the sheet: the same figures with the degree sign, two blanks apart.
    std::string drawn = c.text;
    drawn.replace(drawn.find(' '), 1, "\u00B0");
    drawn.replace(drawn.find(' ', drawn.find('\'')), 1, "  ");
    drawn.replace(drawn.rfind(' '), 1, "\u00B0");
    EXPECT_EQ(positionText(c.position, DegMinForm::degreeSign), drawn);
  }
}

// The four position fields of an NMEA 0183 sentence.
TEST(DegMinText, NmeaPositionsAreDegreesAndMinutesToATenThousandthCarried) {
  struct Case {
    Position p;
    const char* fields;
  };
  const std::vector<Case> cases = {
      {{32.225923, -55.742510}, "3213.5554,N,05544.5506,W"},
      {{0, 0}, "0000.0000,N,00000.0000,E"},
      {{-33.5, 151.25}, "3330.0000,S,15115.0000,E"},
      {{-12.9999999999, -179.9999999999}, "1300.0000,S,18000.0000,W"},  // 59.99999' carries
      {{-0.0000001, -0.0000001}, "0000.0000,N,00000.0000,E"},           // rounds to zero: no side
      {{89.99999, 5.000001}, "8959.9994,N,00500.0001,E"},
      {{-0.000001, 0.000001}, "0000.0001,S,00000.0001,E"},              // 0.00006' prints as a step: its side
  };
  for (const Case& c : cases) EXPECT_EQ(nmeaPositionText(c.p), c.fields) << c.p.lat << " " << c.p.lon;
}

// Bearings, to a tenth and to a whole degree: wrapped into one turn, rounded half away from zero
// (a tie too, where printf would round to even), and nothing that rounds to a full turn written
// as 360.
TEST(BearingText, WrapsRoundsHalfAwayAndNeverWrites360) {
  const struct {
    double degrees;
    const char* tenth;
    const char* whole;
  } cases[] = {
      {0, "000.0", "000"},
      {92.94, "092.9", "093"},
      {318.5, "318.5", "319"},        // an exact tie: up, as the fix's table has it
      {2.5, "002.5", "003"},
      {92.25, "092.3", "092"},        // an exact tie of the tenths
      {359.4, "359.4", "359"},
      {359.5, "359.5", "000"},
      {359.96, "000.0", "000"},
      {360, "000.0", "000"},
      {-0.4, "359.6", "000"},
      {-90, "270.0", "270"},
      {725.2, "005.2", "005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(azimuthText(c.degrees), c.tenth);
    EXPECT_EQ(wholeBearingText(c.degrees), c.whole);
  }
}

}  // namespace
}  // namespace tarnwell
