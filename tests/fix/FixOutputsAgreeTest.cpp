// The fix's outputs (the text, the JSON, the plotting sheet's contents and the worked form) write
// one instant and one position the same way: a sight at .9995 s is the next second in every one
// of them, and a DR that rounds to 0 00.0' is N and E in every one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "fix/FixForm.h"
#include "fix/FixReportJson.h"
#include "fix/FixReportText.h"
#include "fix/FixSheet.h"
#include "fix/LogFix.h"
#include "sightlog/SightLog.h"

namespace tarnwell {
namespace {

// Two Sun sights from the equator at the equinox, each a twentieth of a millisecond short of a
// whole second; the first a twentieth of a millisecond short of noon.
constexpr const char* log =
    "time,body,limb,hs\n"
    "2026-03-20T11:59:59.9995Z,Sun,lower,80 00.0\n"
    "2026-03-20T12:30:05.9995Z,Sun,lower,75 00.0\n";

FixReport reportAtZero() {
  LogFixOptions options;
  options.dr = {-0.00001, -0.00001};
  auto report = fixFromLog(parseSightLog(log, options.conditions.horizon), options);
  EXPECT_TRUE(report);
  return *report;
}

const FormStep* step(const FormSight& sight, const std::string& name) {
  for (const FormStep& s : sight.steps)
    if (s.step == name) return &s;
  return nullptr;
}

TEST(FixOutputs, WriteTheInstantRoundedAndTheZeroPositionNorthAndEast) {
  const FixReport report = reportAtZero();

  const nlohmann::json json = nlohmann::json::parse(fixReportJson(report));
  EXPECT_EQ(json["sights"][0]["time"], "2026-03-20T12:00:00Z");
  EXPECT_EQ(json["sights"][1]["time"], "2026-03-20T12:30:06Z");
  EXPECT_EQ(json["fixTime"], "2026-03-20T12:30:06Z");

  const std::string text = fixReportText(report);
  EXPECT_NE(text.find("sights at 2026-03-20 12:30:06 UTC\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DR 00 00.0'N 000 00.0'E at 2026-03-20 12:30:06,"), std::string::npos) << text;
  EXPECT_NE(text.find("\n12:00:00 Sun LL "), std::string::npos) << text;
  EXPECT_NE(text.find("\n12:30:06 Sun LL "), std::string::npos) << text;
  EXPECT_EQ(text.find("11:59:59"), std::string::npos) << text;

  const PlotSheet sheet = plotSheetOf(report);
  ASSERT_TRUE(sheet.dr);
  EXPECT_EQ(sheet.dr->timeText, "12:30:06");
  ASSERT_EQ(sheet.sights.size(), 2u);
  EXPECT_EQ(sheet.sights[0].timeText, "12:00:00");
  EXPECT_EQ(sheet.sights[1].timeText, "12:30:06");
  EXPECT_EQ(sheet.dateText, "2026-03-20");

  const SightFormSheet form = sightFormOf(report, Paper::a4);
  ASSERT_EQ(form.sights.size(), 2u);
  EXPECT_EQ(form.sights[0].timeText, "2026-03-20 12:00:00 UTC");
  EXPECT_EQ(form.sights[1].timeText, "2026-03-20 12:30:06 UTC");
  EXPECT_NE(form.subtitle.find("DR 00°00.0'N  000°00.0'E at 2026-03-20 12:30:06 UTC"), std::string::npos) << form.subtitle;
  // The increment is for the time past the almanac's hour (11h for the first sight): the tenths
  // carried into the minutes, a whole hour rather than "59m 60.0s".
  const FormStep* first = step(form.sights[0], "Increment");
  const FormStep* second = step(form.sights[1], "Increment");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->note, "60m 00.0s past the hour");
  EXPECT_EQ(first->value, "15°00.0'");
  EXPECT_EQ(second->note, "30m 06.0s past the hour");
  for (const FormSight& sight : form.sights) {
    ASSERT_TRUE(step(sight, "DR Lat") && step(sight, "DR Lon"));
    EXPECT_EQ(step(sight, "DR Lat")->value, "00°00.0'N");
    EXPECT_EQ(step(sight, "DR Lon")->value, "000°00.0'E");
  }
}

}  // namespace
}  // namespace tarnwell
