#include "almanac/TimeScales.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "almanac/DeltaT.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

namespace {
constexpr double daysPerJulianYear = 365.25;
constexpr double j2000 = 2451545.0;

// The fields of a time the almanac refuses, as they were given: such a time may name no instant
// (February 30, a leap second that was not), so it is neither normalised nor carried as the ISO
// writer would; the seconds are cut to the millisecond, so that 59.9996 is "59.999", never the
// "60.000" of a second that was not given.
std::string givenFieldsText(const UtcTime& t) {
  constexpr double millisecondsPerSecond = 1000;
  const double cut = std::isfinite(t.second) ? std::floor(t.second * millisecondsPerSecond) / millisecondsPerSecond : t.second;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%06.3f", t.year, t.month, t.day,
                t.hour, t.minute, cut);
  return buffer;
}

double decimalYear(double jd1, double jd2) {
  return 2000.0 + ((jd1 - j2000) + jd2) / daysPerJulianYear;
}

// TT - UT1 on the leap-second table at 2037.0 (TAI - UTC as the table gives it, DUT1 = 0).
double tableDeltaTAtPredictionStart() {
  double dat = 0;
  eraDat(firstPredictedYear, 1, 1, 0.0, &dat);
  return dat + ttMinusTaiSeconds;
}

}  // namespace

Result<TimeScales> timeScalesOf(const UtcTime& time, double dut1Seconds) {
  if (time.year < almanacFirstYear || time.year > almanacLastYear)
    return refused("outside the almanac's years " + std::to_string(almanacFirstYear) +
                           " to " + std::to_string(almanacLastYear) + ": " + givenFieldsText(time));
  if (!(std::fabs(dut1Seconds) < largestDut1Seconds))
    return refused("DUT1 must be within +/-0.9 s");
  double day1 = 0, day2 = 0;
  if (eraCal2jd(time.year, time.month, time.day, &day1, &day2) != 0 || time.hour < 0 ||
      time.hour >= hoursPerDay || time.minute < 0 || time.minute >= minutesPerHour ||
      !(time.second >= 0) || time.second >= 61)
    return refused("not a date and time: " + givenFieldsText(time));

  TimeScales scales;
  const bool utcTable = time.year >= firstUtcYear && time.year < firstPredictedYear;
  if (utcTable) {
    double utc1 = 0, utc2 = 0;
    const int status = eraDtf2d("UTC", time.year, time.month, time.day, time.hour, time.minute,
                                time.second, &utc1, &utc2);
    if (status == 2 || status == 3)
      return refused("no leap second at the end of that day: " + givenFieldsText(time));
    if (status < 0) return refused("not a date and time: " + givenFieldsText(time));
    double tai1 = 0, tai2 = 0;
    eraUtctai(utc1, utc2, &tai1, &tai2);  // status 1, a "dubious year", is no error here
    eraTaitt(tai1, tai2, &scales.tt1, &scales.tt2);
    eraUtcut1(utc1, utc2, dut1Seconds, &scales.ut11, &scales.ut12);
    scales.deltaT = ((scales.tt1 - scales.ut11) + (scales.tt2 - scales.ut12)) * secondsPerDay;
    return scales;
  }

  // Outside the table: the time is UT (UTC + DUT1 in the future), and no second 60 exists.
  if (time.second >= 60)
    return refused("no leap second at the end of that day: " + givenFieldsText(time));
  const double fraction =
      ((time.hour * minutesPerHour + time.minute) * secondsPerMinute + time.second) / secondsPerDay;
  scales.ut11 = day1 + day2;
  scales.ut12 = fraction;
  if (time.year >= firstPredictedYear) scales.ut12 += dut1Seconds / secondsPerDay;
  const double year = decimalYear(scales.ut11, scales.ut12);
  double deltaT = deltaTEspenakMeeus(year);
  if (time.year >= firstPredictedYear)
    deltaT += tableDeltaTAtPredictionStart() - deltaTEspenakMeeus(firstPredictedYear);
  scales.deltaT = deltaT;
  scales.tt1 = scales.ut11;
  scales.tt2 = scales.ut12 + deltaT / secondsPerDay;
  scales.deltaTSource = time.year >= firstPredictedYear ? DeltaTSource::predicted : DeltaTSource::historicalModel;
  return scales;
}

}  // namespace tarnwell
