// The chart's names and descriptions write the fix's times and courses as the fix's own text
// does: a sight at .9995 s named by the next second, a DR time by its rounded minute, a course
// that is an exact half degree rounded up as the table rounds it.
#include <gtest/gtest.h>

#include <string>

#include "exports/ChartFeatures.h"
#include "fix/LogFix.h"
#include "sightlog/SightLog.h"

namespace tarnwell {
namespace {

TEST(ChartFeatures, NameTimesAndCoursesAsTheFixTextWritesThem) {
  const char* log =
      "time,body,limb,hs\n"
      "2026-03-20T11:59:59.9995Z,Sun,lower,80 00.0\n"
      "2026-03-20T12:30:59.9995Z,Sun,lower,75 00.0\n";
  LogFixOptions options;
  options.dr = {-0.00001, -0.00001};
  options.course = 318.5;
  const auto report = fixFromLog(parseSightLog(log, options.conditions.horizon), options);
  ASSERT_TRUE(report);
  const std::string text = fixReportText(*report);
  ASSERT_NE(text.find("DR 00 00.0'N 000 00.0'E at 2026-03-20 12:31:00, course 319, speed 0.0 kn"), std::string::npos)
      << text;

  const ChartFeatures f = chartFeatures(*report).value();
  EXPECT_EQ(f.dr.name, "DR 12:31Z");
  EXPECT_EQ(f.dr.description, "DR, course 319, speed 0.0 kn");
  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_EQ(f.lines[0].name, "LOP Sun LL 12:00:00Z");
  EXPECT_EQ(f.lines[1].name, "LOP Sun LL 12:31:00Z");
  EXPECT_EQ(f.lines[0].description.substr(0, 7), "Zn 091,");  // the table's 091.4
}

// From a DR a minute from the pole the lines of position, drawn thousands of miles each way to
// reach the fix far south, would cross the pole: refused in the track's words.
TEST(ChartFeatures, LinesThatWouldCrossAPoleAreRefused) {
  const char* log =
      "time,body,limb,hs\n"
      "2018-07-17T23:10:25Z,Altair,,21 29.3\n"
      "2018-07-17T23:10:25Z,Spica,,40 01.1\n"
      "2018-07-17T23:10:25Z,Dubhe,,41 33.4\n";
  LogFixOptions options;
  options.dr = {89 + 59.0 / 60, -(55 + 44.3 / 60)};
  const auto report = fixFromLog(parseSightLog(log, options.conditions.horizon), options);
  ASSERT_TRUE(report);
  const Result<ChartFeatures> f = chartFeatures(*report);
  ASSERT_FALSE(f);
  EXPECT_EQ(f.why().message, "the track reaches a pole, where a rhumb line has no longitude");
}

}  // namespace
}  // namespace tarnwell
