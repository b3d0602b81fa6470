// The steps of the worked form: each line adds up to the next as the form adds them, the hour's
// increment is the almanac's table, v and d are the sizes the almanac tabulates for each kind of
// body, and the published three-star example's form shows its printed Ho, Hc and intercepts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SyntheticSights.h"
#include "fix/LoggedSights.h"
#include "fix/SightSteps.h"
#include "quantities/Angles.h"

namespace tarnwell {
namespace {

using testing::dm;

constexpr double sumTolerance = 1e-9;  // degrees: the steps add up to rounding

double turnDifference(double a, double b) { return std::remainder(a - b, fullTurn); }

LoggedSight logged(const char* body, UtcTime time, Limb limb, double hs, ObservingConditions conditions) {
  return LoggedSight{time, *findBody(body), limb, hs, conditions};
}

struct BodyCase {
  const char* body;
  Limb limb;
  UtcTime time;
  double hs;
  double largestVPerHourMinutes;  // the almanac's range of v for the kind, minutes an hour
};

// Bodies of every kind from one place, in warm thin air (so that the additional correction is
// not zero), the minutes and seconds past the hour various.
TEST(SightSteps, EachStepAddsUpToTheNextAndVAndDAreTheAlmanacsSizes) {
  ObservingConditions warm;
  warm.ieMinutes = 2.0;
  warm.heightOfEyeMetres = 9;
  warm.temperatureC = 32;
  warm.pressureHpa = 990;
  const std::vector<BodyCase> cases = {
      {"Altair", Limb::centre, {2018, 7, 17, 23, 10, 25}, dm(21, 29.3), 0.001},
      {"Sun", Limb::lower, {2018, 7, 17, 19, 35, 58}, dm(38, 10), 0.3},
      {"Sun", Limb::upper, {2018, 7, 17, 11, 46, 15}, dm(36, 40), 0.3},
      {"Moon", Limb::lower, {2018, 7, 17, 20, 59, 59.5}, dm(40, 0), 17},
      {"Venus", Limb::centre, {2018, 7, 17, 23, 0, 0}, dm(20, 0), 3},
      {"Jupiter", Limb::centre, {2018, 7, 18, 1, 30, 0}, dm(25, 0), 3},
  };
  LoggedFixOptions options;
  options.track = Track({dm(32, 23.5), -dm(55, 44.3)}, {2018, 7, 17, 23, 10, 25}, 0, 0);
  std::vector<LoggedSight> log;
  for (const BodyCase& c : cases) log.push_back(logged(c.body, c.time, c.limb, c.hs, warm));
  const WorkedSights worked = workSights(log, options).value();
  ASSERT_TRUE(worked.errors.empty());
  FixReport report = worked.report;
  report.result = *computeFix(report.input);
  ASSERT_EQ(report.entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].body) + " " + std::to_string(i));
    const SightSteps s = sightSteps(report, i);
    const AltitudeSteps& a = s.altitude;
    const AlmanacSteps& m = s.almanac;
    EXPECT_NEAR(a.hs + a.ie + a.dip, a.ha, sumTolerance);
    EXPECT_NEAR(a.refraction + a.sd + a.parallax, a.main, sumTolerance);
    EXPECT_NEAR(a.ha + a.main + a.additional, a.ho, sumTolerance);
    EXPECT_DOUBLE_EQ(a.ho, report.input.sights[i].ho);
    EXPECT_NEAR(a.ie, -2.0 / 60, 1e-12);
    // Warm thin air bends the light less: the additional correction takes back some refraction.
    EXPECT_GT(a.additional, 0);
    EXPECT_LT(a.additional, -a.refraction);
    EXPECT_EQ(m.hour.hour, cases[i].time.hour);
    EXPECT_EQ(m.hour.minute, 0);
    EXPECT_EQ(m.hour.second, 0);
    EXPECT_NEAR(turnDifference(m.ghaHour + m.increment + m.v + m.sha, m.gha), 0, sumTolerance);
    EXPECT_DOUBLE_EQ(m.gha, report.input.sights[i].gha);
    EXPECT_NEAR(m.decHour + m.d, m.dec, sumTolerance);
    EXPECT_DOUBLE_EQ(m.dec, report.input.sights[i].dec);
    const double hours = (cases[i].time.minute * 60 + cases[i].time.second) / 3600;
    EXPECT_LE(std::fabs(m.v) * 60, cases[i].largestVPerHourMinutes * hours + 1e-9);
    // d: the Moon moves up to 18' of declination an hour, the others under 1'.
    EXPECT_LE(std::fabs(m.d) * 60, (std::string(cases[i].body) == "Moon" ? 18 : 1) * hours + 1e-9);
    EXPECT_EQ(m.star, std::string(cases[i].body) == "Altair");
    EXPECT_NEAR(turnDifference(s.lha, m.gha + s.dr.lon), 0, sumTolerance);
    EXPECT_NEAR(s.interceptNm, std::fabs(a.ho - s.hc) * 60, 1e-9);
    EXPECT_EQ(s.toward, a.ho > s.hc);
  }
  // The Moon's v is never negative (14 19.0' is its least hourly gain).
  EXPECT_GT(sightSteps(report, 3).almanac.v, 0);
}

// The increments of the almanac's table for 10 min 25 s past the hour, as printed: Sun and
// planets 2 36.3', Aries 2 36.7', Moon 2 29.1' (The Nautical Almanac, increments page 10m).
TEST(SightSteps, TheIncrementIsTheAlmanacsTable) {
  const UtcTime t{2018, 7, 17, 23, 10, 25};
  const AlmanacInstant hour(wholeHour(t));
  const AlmanacInstant at(t);
  struct Case {
    const char* body;
    double printedMinutes;  // of arc past 2 degrees
  };
  for (const Case& c : std::vector<Case>{{"Sun", 36.3}, {"Mars", 36.3}, {"Vega", 36.7}, {"Moon", 29.1}}) {
    const Body body = *findBody(c.body);
    const AlmanacSteps s = almanacSteps(body, t, at.place(body), hour);
    EXPECT_NEAR(s.increment, 2 + c.printedMinutes / 60, 0.05 / 60 + 1e-12) << c.body;
  }
}

// The published evening three-star fix as logged (examples/three-star-fix.csv): each form shows
// the printed Ho, Hc and intercept to the tenth of a minute, from the DR 32 23.5'N 055 44.3'W.
TEST(SightSteps, ThePublishedThreeStarFormsShowThePrintedHoHcAndIntercepts) {
  ObservingConditions c;
  c.ieMinutes = 0.4;
  c.heightOfEyeMetres = 3.1;
  const UtcTime t{2018, 7, 17, 23, 10, 25};
  LoggedFixOptions options;
  options.track = Track({dm(32, 23.5), -dm(55, 44.3)}, t, 0, 0);
  WorkedSights worked =
      workSights({logged("Altair", t, Limb::centre, dm(21, 29.3), c), logged("Spica", t, Limb::centre, dm(40, 1.1), c),
                  logged("Dubhe", t, Limb::centre, dm(41, 33.4), c)},
                 options)
          .value();
  ASSERT_TRUE(worked.errors.empty());
  FixReport report = std::move(worked.report);
  report.result = *computeFix(report.input);
  struct Printed {
    double ho, hc, interceptNm;
    bool toward;
  };
  const std::vector<Printed> printed = {{dm(21, 23.3), dm(21, 19.8), 3.5, true},
                                        {dm(39, 56.4), dm(39, 45.2), 11.2, true},
                                        {dm(41, 28.8), dm(41, 33.9), 5.1, false}};
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const SightSteps s = sightSteps(report, i);
    EXPECT_NEAR(s.altitude.ho * 60, printed[i].ho * 60, 0.05) << i;
    EXPECT_NEAR(s.hc * 60, printed[i].hc * 60, 0.05) << i;
    EXPECT_NEAR(s.interceptNm, printed[i].interceptNm, 0.05) << i;
    EXPECT_EQ(s.toward, printed[i].toward) << i;
    EXPECT_NEAR(s.altitude.dip * 60, -3.1, 0.05) << i;  // the example's dip for 3.1 m
  }
}

// A log asks the almanac for each body's place at the hour once an hour: every sight's hourly
// figures are still its own body's at its own hour, to the bit, however the bodies and hours mix
// (two stars, the Moon and the Sun, each twice in one hour, and again in the next).
TEST(SightSteps, EachSightsHourlyFiguresAreItsOwnBodysAtItsOwnHour) {
  ObservingConditions c;
  c.heightOfEyeMetres = 3;
  const UtcTime first{2018, 7, 17, 22, 40, 0};
  std::vector<LoggedSight> log;
  const char* bodies[] = {"Vega", "Moon", "Altair", "Sun", "Moon", "Vega", "Sun", "Altair"};
  for (int k = 0; k < 16; ++k) {
    const bool disc = std::string(bodies[k % 8]) == "Sun" || std::string(bodies[k % 8]) == "Moon";
    log.push_back(logged(bodies[k % 8], addSeconds(first, k * 240.0), disc ? Limb::lower : Limb::centre, dm(30, 0), c));
  }
  LoggedFixOptions options;
  options.track = Track({dm(32, 23.5), -dm(55, 44.3)}, first, 0, 0);
  const WorkedSights worked = workSights(log, options).value();
  ASSERT_TRUE(worked.errors.empty());
  ASSERT_EQ(worked.report.entries.size(), log.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(std::string(log[i].body.name) + " at " + isoTimeText(log[i].time));
    const AlmanacInstant hour(wholeHour(log[i].time));
    const BodyPlace atHour = hour.place(log[i].body);
    const AlmanacSteps& s = worked.report.entries[i].almanac;
    EXPECT_EQ(s.hour.hour, log[i].time.hour);
    EXPECT_EQ(s.ghaHour, s.star ? hour.ghaAries() : atHour.gha);
    EXPECT_EQ(s.decHour, atHour.dec);
  }
}

}  // namespace
}  // namespace tarnwell
