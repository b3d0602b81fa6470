// The time scales of an instant given in UTC: TT for the ephemerides, UT1 for the Earth's rotation.
//
// From 1960 to the end of 2036: TAI - UTC from ERFA's leap-second table (eraDat; from 1960 to 1972
// its drift rates, a leap second at the end of a day as 23:59:60), TT = TAI + 32.184 s, and
// UT1 = UTC + DUT1. The table is kept as it is past its last leap second (2017): ERFA calls a year
// after its release year + 5 "dubious", which is no error here -- no leap second has been added
// since, and TAI - UTC stays 37 s until one is.
// Before 1960 (there was no UTC) the time is taken as UT1 (DUT1 is not added), and from 2037 on
// the table is no longer trusted: TT = UT1 + Delta T, with Delta T from the Espenak & Meeus (NASA
// 2006) polynomials; in the future they are offset to meet the table's TT - UT1 at 2037.0, so
// that TT runs on without a jump. Both are flagged as extrapolated (not from the table), the first
// as modelled, the second as predicted.
// Supported range: 1800-01-01 00:00 to 2200-12-31 23:59:59 UTC.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

inline constexpr int almanacFirstYear = 1800;
inline constexpr int almanacLastYear = 2200;
inline constexpr int firstUtcYear = 1960;         // the leap-second table's first year
inline constexpr int firstPredictedYear = 2037;   // Delta T predicted from here on
inline constexpr double ttMinusTaiSeconds = 32.184;
inline constexpr double largestDut1Seconds = 0.9;  // |UT1 - UTC| by the definition of UTC

// Where an instant's Delta T (TT - UT1) comes from.
enum class DeltaTSource {
  table,            // the leap-second table: 1960 to 2036
  historicalModel,  // before 1960: the Espenak & Meeus fit to the historical values
  predicted,        // from 2037: the same polynomials, beyond the table
};

struct TimeScales {
  double tt1 = 0, tt2 = 0;    // TT as a two-part Julian date (tt1 + tt2), days
  double ut11 = 0, ut12 = 0;  // UT1 likewise
  double deltaT = 0;          // TT - UT1, seconds
  DeltaTSource deltaTSource = DeltaTSource::table;  // the table, or which model

  // Delta T from the model rather than from the table.
  bool extrapolated() const { return deltaTSource != DeltaTSource::table; }
};

// Accurate to the table (exact TAI - UTC) from 1960 to 2036; before and after, to the model's
// error (about 1 s in the 19th century, growing to minutes by 2200). Refused, in one line naming
// the fault, for a time outside the supported range ("outside the almanac's years 1800 to 2200:
// ..."), not a date, 23:59:60 on a day without a leap second, or |DUT1| of 0.9 s or more: the
// rules every time the program takes is held to, whether from a sight log or from an option.
Result<TimeScales> timeScalesOf(const UtcTime& time, double dut1Seconds = 0);

}  // namespace tarnwell
