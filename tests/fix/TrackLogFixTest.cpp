// A track log in the log-to-fix pipeline: a tacking ship's running fix made from its known track
// with the almanac and the corrections in reverse (Hs from the true altitude: refraction, dip,
// semi-diameter, parallax and the index error undone by hsFromHo), written as a sight log and a
// track log, read and worked as the command works them; and the sights a track does not cover.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SyntheticSights.h"
#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/FixSheet.h"
#include "fix/LogFix.h"
#include "quantities/AltitudeAzimuth.h"
#include "sightlog/SightLog.h"
#include "sightlog/TrackLog.h"

namespace tarnwell {
namespace {

using testing::SailedLeg;

std::string timeText(const UtcTime& t) { return isoTimeText(t, 3); }

// The track log of the legs, each from its hour on 2026-12-24, its current written on every row.
std::string trackLogOf(const std::vector<SailedLeg>& legs) {
  std::string text = "time,course,speed,set,drift\n";
  char row[128];
  for (const SailedLeg& l : legs) {
    std::snprintf(row, sizeof row, "%s,%.1f,%.2f,%.1f,%.2f\n", timeText(testing::at(l.startHour, 0)).c_str(), l.course,
                  l.speed, l.set, l.drift);
    text += row;
  }
  return text;
}

ObservingConditions eyeAndAir() {
  ObservingConditions c;
  c.heightOfEyeMetres = 2.5;
  c.ieMinutes = -1.2;  // 1.2' off the arc
  c.temperatureC = 24;
  c.pressureHpa = 1016;
  return c;
}

// The sight log of the Sun's lower limb taken from the ship's true place at each time (a day's
// work: morning, noon and afternoon sights across the three legs): Hs from the true altitude
// through the corrections in reverse, written to 1e-9 degree.
std::string sightLogOf(const Position& start, const std::vector<SailedLeg>& legs, const std::vector<double>& hours) {
  std::string text = "time,body,limb,hs\n";
  const ObservingConditions conditions = eyeAndAir();
  const Body sun = *findBody("Sun");
  for (const double hour : hours) {
    const long minutes = std::lround(hour * 60);
    const UtcTime t = testing::at(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    EXPECT_EQ(secondsBetween(testing::at(0, 0), t), minutes * 60.0);
    const Position ship = testing::sailedTo(start, legs, hour);
    const BodyPlace p = AlmanacInstant(t).place(sun);
    const AltitudeAzimuth seen = altitudeAzimuth(ship, p.gha, p.dec);
    EXPECT_GT(seen.hc, 10);
    const Result<double> hs =
        hsFromHo(seen.hc, Limb::lower, BodyAppearance{sun.kind, p.sd, p.hp}, conditions, ObserverPlace{ship.lat, seen.zn});
    EXPECT_TRUE(hs);
    char row[160];
    std::snprintf(row, sizeof row, "%s,Sun,lower,%.9f\n", timeText(t).c_str(), *hs);
    text += row;
  }
  return text;
}

LogFixOptions optionsWith(const Position& dr, const std::string& trackText) {
  LogFixOptions o;
  o.dr = dr;
  o.conditions = eyeAndAir();
  const TrackLogResult track = parseTrackLog(trackText);
  EXPECT_TRUE(track.errors.empty());
  o.track = track.legs;
  return o;
}

TEST(TrackLogFix, ATackingShipsRunningFixThroughTheAlmanacGivesItsPositionBack) {
  const Position start{-33.5, 17.25};
  const struct Case {
    const char* name;
    std::vector<SailedLeg> legs;
  } cases[] = {
      {"three legs", {{6, 40, 7, 0, 0}, {9, 130, 6, 0, 0}, {12, 35, 7.5, 0, 0}}},
      {"three legs in a current", {{6, 40, 7, 250, 1.5}, {9, 130, 6, 250, 1.5}, {12, 35, 7.5, 200, 0.8}}},
  };
  // Two sights on each leg; the fix at the last one.
  const std::vector<double> hours = {7, 8.5, 9.75, 11.25, 12 + 40 / 60.0, 14.5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Position truth = testing::sailedTo(start, c.legs, 14.5);
    // The DR at the track's start 4 nm from where the ship was: the sights must find it.
    const std::string log = sightLogOf(start, c.legs, hours);
    const Result<FixReport, LogRefusal> worked =
        fixFromLog(parseSightLog(log), optionsWith(testing::mercatorSailing(start, 300, 4), trackLogOf(c.legs)));
    ASSERT_TRUE(worked) << (worked.why().reason ? *worked.why().reason : worked.why().problems.front().message);
    const FixReport& report = *worked;
    ASSERT_EQ(report.input.sights.size(), hours.size());
    ASSERT_EQ(report.input.track.legs().size(), 3u);
    ASSERT_EQ(report.result.status, FixStatus::fixed);
    EXPECT_LT(testing::distanceNm(report.result.fix->position, truth), 0.01);
    EXPECT_NEAR(testing::distanceNm(report.result.drAtFix, testing::mercatorSailing(truth, 300, 4)), 0, 0.05);
  }
}

// The sheet draws the DR's track leg by leg: a piece to each turn and one to the DR at the fix
// time, each at its leg's course and speed made good.
TEST(TrackLogFix, TheSheetHasThePiecesOfTheTrackBetweenTheDrAndTheFix) {
  const Position start{-33.5, 17.25};
  const std::vector<SailedLeg> legs = {{6, 40, 7, 250, 1.5}, {9, 130, 6, 250, 1.5}, {12, 35, 7.5, 200, 0.8}};
  const std::string log = sightLogOf(start, legs, {7, 8.5, 9.75, 11.25, 12 + 40 / 60.0, 14.5});
  const Result<FixReport, LogRefusal> worked = fixFromLog(parseSightLog(log), optionsWith(start, trackLogOf(legs)));
  ASSERT_TRUE(worked);
  const Track& track = worked->input.track;
  const PlotSheet sheet = plotSheetOf(*worked);
  ASSERT_TRUE(sheet.dr);
  const std::vector<PlotDeadReckoning::Leg>& pieces = sheet.dr->legs;
  ASSERT_EQ(pieces.size(), 3u);
  const UtcTime ends[] = {testing::at(9, 0), testing::at(12, 0), testing::at(14, 30)};
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(testing::distanceNm(pieces[k].to, testing::sailedTo(start, legs, k == 2 ? 14.5 : 9 + 3.0 * k)), 1e-6);
    EXPECT_EQ(pieces[k].course, track.madeGood(k).course);
    EXPECT_EQ(pieces[k].speed, track.madeGood(k).distanceNm);
    EXPECT_LT(testing::distanceNm(pieces[k].to, track.at(ends[k]).value()), 1e-9);
  }
  // A fix within the track ends the pieces there: the legs after it are not drawn.
  LogFixOptions within = optionsWith(start, trackLogOf(legs));
  within.at = testing::at(10, 0);
  const Result<FixReport, LogRefusal> earlier = fixFromLog(parseSightLog(log), within);
  ASSERT_TRUE(earlier);
  const PlotSheet shorter = plotSheetOf(*earlier);
  ASSERT_TRUE(shorter.dr);
  ASSERT_EQ(shorter.dr->legs.size(), 2u);
  EXPECT_LT(testing::distanceNm(shorter.dr->legs[1].to, testing::sailedTo(start, legs, 10)), 1e-6);
  EXPECT_EQ(shorter.dr->legs[1].course, track.madeGood(1).course);
}

// The DR given at a time within the track is where the ship was then: the track starts from it
// carried back along the legs, and the fix is the same.
TEST(TrackLogFix, ADrTimeWithinTheTrackIsCarriedBackToItsStart) {
  const Position start{-33.5, 17.25};
  const std::vector<SailedLeg> legs = {{6, 40, 7, 250, 1.5}, {9, 130, 6, 250, 1.5}, {12, 35, 7.5, 200, 0.8}};
  const std::string log = sightLogOf(start, legs, {7, 8.5, 9.75, 11.25, 12 + 40 / 60.0, 14.5});
  LogFixOptions atTen = optionsWith(testing::sailedTo(start, legs, 10), trackLogOf(legs));
  atTen.drTime = testing::at(10, 0);
  const Result<FixReport, LogRefusal> worked = fixFromLog(parseSightLog(log), atTen);
  ASSERT_TRUE(worked);
  EXPECT_LT(testing::distanceNm(worked->input.track.dr(), start), 1e-6);
  EXPECT_LT(testing::distanceNm(worked->input.track.at(testing::at(10, 0)).value(), testing::sailedTo(start, legs, 10)),
            1e-6);
  EXPECT_LT(testing::distanceNm(worked->result.fix->position, testing::sailedTo(start, legs, 14.5)), 0.01);
}

// A sight before the track's first row is not covered by it: a bad row at the sight's time.
TEST(TrackLogFix, ASightTheTrackDoesNotCoverIsABadRow) {
  const std::string track = "time,course,speed\n2026-12-24T08:00Z,40,7\n2026-12-24T10:00Z,130,6\n";
  const std::string log =
      "time,body,limb,hs\n"
      "2026-12-24T07:59:59Z,Sun,lower,40\n"
      "2026-12-24T08:00:00Z,Sun,lower,45\n"
      "2026-12-24T11:00:00Z,Sun,lower,70\n";
  const Result<FixReport, LogRefusal> worked = fixFromLog(parseSightLog(log), optionsWith({-33.5, 17.25}, track));
  ASSERT_FALSE(worked);
  ASSERT_EQ(worked.why().problems.size(), 1u);
  const LogError& e = worked.why().problems.front();
  EXPECT_EQ(e.line, 2);
  EXPECT_EQ(e.column, 1);
  EXPECT_EQ(e.message, "time: before the track's first row (2026-12-24T08:00:00Z): the track does not cover this sight");
  // A DR time before the track starts is not covered either.
  LogFixOptions early = optionsWith({-33.5, 17.25}, track);
  early.drTime = testing::at(7, 0);
  const Result<FixReport, LogRefusal> drEarly =
      fixFromLog(parseSightLog("time,body,limb,hs\n2026-12-24T08:30:00Z,Sun,lower,45\n"), early);
  ASSERT_FALSE(drEarly);
  ASSERT_TRUE(drEarly.why().reason);
  EXPECT_EQ(*drEarly.why().reason,
            "--dr-time: 2026-12-24T07:00:00Z is before the track's first row (2026-12-24T08:00:00Z): the track does not "
            "cover it");
}

}  // namespace
}  // namespace tarnwell
