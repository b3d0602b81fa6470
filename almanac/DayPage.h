// The daily page's places: for each hour of a day (UT), the GHA of Aries, the GHA and Dec of the
// Sun, the Moon and the planets, with their hourly differences v and d, and the stars' SHA and Dec
// for the day, as the printed almanac tabulates them.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "almanac/Almanac.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

inline constexpr int starsHour = 12;   // the stars' SHA and Dec are given for the middle of the day

struct DayHour {
  double ghaAries = 0;  // degrees
  BodyPlace sun, moon;
  std::array<BodyPlace, planetCount> planets;
};

struct DayPage {
  UtcTime date;  // 0 h UT of the day
  double dut1Seconds = 0;
  DeltaTSource deltaTSource = DeltaTSource::table;  // at the day's hours (one source a day)
  std::array<std::string_view, planetCount> planetNames;
  // 0 h to 24 h: the 25th is 0 h of the next day, for the hourly differences v and d of the last hour.
  std::array<DayHour, hoursPerDay + 1> hours;
  std::vector<BodyRow> stars;                  // at starsHour, in the almanac's order
};

// 0 h UTC of the day `daysLater` calendar days after the time's day (negative: before it). A
// leap second does not move it, as adding 86,400 SI seconds would (quantities/UtcTime.h).
UtcTime startOfDay(const UtcTime& time, int daysLater = 0);

// The places of the page of the day of `date` (its hour and minute are not used). 25 instants for
// the Sun, the Moon, Aries and the planets, one for the stars. On the almanac's last day (2200
// December 31) the 25th hour is continued from the two before it. Refused as AlmanacSpan::over
// refuses the day.
Result<DayPage> computeDayPage(const UtcTime& date, double dut1Seconds);

// The hourly differences of the daily page, as the Nautical Almanac's explanation defines them,
// from the places at an hour (at) and the next (next), the differences of the tabulated values
// themselves (the page rounds them to 0.1').
// The Moon's v for an hour, minutes of arc: how much its GHA gains in the hour beyond the
// increments table's 14 19.0' (the gain wrapped into [0, 360) degrees first; some 2' to 17').
// d: how much its Dec changes in the hour, minutes of arc, without sign (0 to about 17' for the
// Moon, under 1' for the Sun). Each to within a few ulps of the places' difference.
double moonHourlyV(const BodyPlace& at, const BodyPlace& next);
double hourlyD(const BodyPlace& at, const BodyPlace& next);

// A planet's (or the Sun's) v for the day: the mean hourly gain of its GHA beyond 15 degrees, in
// minutes of arc, negative when it falls behind (a few tenths either way); from 0 h to 24 h, the
// day's change reduced to a half turn either way, over 24.
double dailyMeanV(const BodyPlace& first, const BodyPlace& last);

}  // namespace tarnwell
