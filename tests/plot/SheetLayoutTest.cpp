#include "plot/SheetLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/plot/ExampleSheets.h"

namespace tarnwell {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(SheetLayout, checkSheetPassesTheSheetsThatDraw) {
  for (const PlotSheet& sheet : {testing::threeStarSheet(), testing::runningFixSheet(), testing::sunRunSheet(), PlotSheet{}}) {
    SCOPED_TRACE(sheet.title);
    const Checked check = checkSheet(sheet);
    EXPECT_TRUE(check.ok()) << check.why().message;
  }
}

// Each figure that cannot be drawn, spoilt alone on a sheet that draws: the refusal names it whole.
TEST(SheetLayout, checkSheetRefusesTheFirstFigureThatCannotBeDrawn) {
  struct Case {
    void (*spoil)(PlotSheet&);
    const char* message;
  };
  const Case cases[] = {
      {[](PlotSheet& s) { s.fix->position.lat = nan; }, "the fix is not a finite position"},
      {[](PlotSheet& s) { s.fix->position.lat = 80.5; }, "the fix is too near a pole for a Mercator sheet"},
      {[](PlotSheet& s) { s.fix->ellipse->semiMinor = 5; }, "the fix's ellipse is not a finite ellipse"},
      {[](PlotSheet& s) { s.fix->ellipse->majorBearing = INFINITY; }, "the fix's ellipse is not a finite ellipse"},
      {[](PlotSheet& s) { s.fixWithAll->lon = INFINITY; }, "the fix with every sight is not a finite position"},
      {[](PlotSheet& s) { s.dr->position.lat = -85; }, "the DR is too near a pole for a Mercator sheet"},
      {[](PlotSheet& s) { s.dr->speed = -1; }, "the DR's course, speed or time is not a finite course, speed and time"},
      {[](PlotSheet& s) { s.dr->hoursToFix = nan; }, "the DR's course, speed or time is not a finite course, speed and time"},
      {[](PlotSheet& s) { s.dr->legs = {{{nan, -14}, 75, 12}}; }, "a turn of the DR's track is not a finite position"},
      {[](PlotSheet& s) { s.dr->legs = {{{36.2, -14.1}, 75, -2}}; },
       "a leg of the DR's track has a course or speed that is not a finite course and speed"},
      // 79.9 N is on the sheet; an hour at 12 knots due north takes the DR off it.
      {[](PlotSheet& s) { *s.dr = PlotDeadReckoning{{79.9, -14}, "18:00", 0, 12, 1, {}}; },
       "the DR at the fix time is too near a pole for a Mercator sheet"},
      {[](PlotSheet& s) { s.sights[0].assumed.lon = nan; }, "sight 1 (Vega)'s assumed position is not a finite position"},
      {[](PlotSheet& s) { s.sights[1].zn = nan; },
       "sight 2 (Arcturus) has an azimuth or intercept that is not finite and positive"},
      {[](PlotSheet& s) { s.sights[0].intercept = -1; },
       "sight 1 (Vega) has an azimuth or intercept that is not finite and positive"},
      {[](PlotSheet& s) {
         s.sights[2].assumed = {79.9, -14};
         s.sights[2].zn = 0;
         s.sights[2].intercept = 12;
         s.sights[2].toward = true;
       },
       "sight 3 (Kochab)'s intercept is too near a pole for a Mercator sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PlotSheet sheet = testing::threeStarSheet();
    c.spoil(sheet);
    const Checked check = checkSheet(sheet);
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.why().message, c.message);
  }
}

}  // namespace
}  // namespace tarnwell
