// The answers of each prompt group turned into one signed quantity of the sight.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "dialogue/Normalisation.h"
#include "runtime/RunError.h"

namespace tarnwell {
namespace {

struct SidedCase {
  double degrees;
  double minutes;
  std::string typed;
  double angle;
  std::string stored;
};

TEST(Normalisation, LatitudeAndDeclination) {
  const SidedCase cases[] = {
      {30, 0, "N", 30, "N"},        {45, 30, "s", -45.5, "S"},      {45, 30, "S", -45.5, "S"},
      {45, 30, "n", 45.5, "N"},     {30, 0, "south", 30, "south"},  {30, 0, " S", 30, " S"},
      {30, 0, "x", 30, "x"},        {30, -30, "N", 29.5, "N"},      {-30, 30, "N", 29.5, "N"},
      {-20, 30, "S", -19.5, "S"},   {0, -90, "s", -1.5, "S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " " + std::to_string(c.degrees) + " " + std::to_string(c.minutes));
    std::string hemisphere = c.typed;
    EXPECT_EQ(northSouthAngle(c.degrees, c.minutes, hemisphere), c.angle);
    EXPECT_EQ(hemisphere, c.stored);
  }
}

TEST(Normalisation, Longitude) {
  const SidedCase cases[] = {
      {150, 0, "W", -150, "W"}, {150, 0, "w", -150, "W"}, {150, 30, "e", 150.5, "E"},
      {150, 0, "E", 150, "E"},  {150, 0, "x", 150, "x"},  {150, 0, "s", 150, "s"},
      {-10, 0, "W", -10, "W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string hemisphere = c.typed;
    EXPECT_EQ(eastWestAngle(c.degrees, c.minutes, hemisphere), c.angle);
    EXPECT_EQ(hemisphere, c.stored);
  }
}

TEST(Normalisation, AltitudeIsNegativeOnlyForAMinus) {
  EXPECT_EQ(altitudeAngle(50, 30, "-"), -50.5);
  for (const char* sign : {"+", "plus", "--", " -", "x"}) {
    SCOPED_TRACE(sign);
    EXPECT_EQ(altitudeAngle(50, 30, sign), 50.5);
  }
  EXPECT_EQ(altitudeAngle(-50, 0, "+"), 50);
}

TEST(Normalisation, HourAngleIsNeverNegative) {
  EXPECT_EQ(hourAngle(110, 30), 110.5);
  EXPECT_EQ(hourAngle(-30, 0), 30);
  EXPECT_EQ(hourAngle(0, -30), 0.5);
}

// Two answers near the largest double can sum past it: an overflow of the dialogue.
TEST(Normalisation, SumBeyondTheLargestDoubleIsAnOverflow) {
  const double huge = std::numeric_limits<double>::max();
  std::string hemisphere = "n";
  try {
    northSouthAngle(huge, huge, hemisphere);
    ADD_FAILURE() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind, RunError::Overflow);
    EXPECT_EQ(failure.place.lineLabel, noLineLabel);
    EXPECT_EQ(failure.place.segment, codeSegment::driver);
  }
  EXPECT_THROW(hourAngle(-huge, -huge), RunFailure);
  EXPECT_EQ(hourAngle(huge, 0), huge);
}

}  // namespace
}  // namespace tarnwell
