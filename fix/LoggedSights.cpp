#include "fix/LoggedSights.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "almanac/AlmanacSampler.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {

Result<WorkedSights> workSights(const std::vector<LoggedSight>& sights, const LoggedFixOptions& options) {
  WorkedSights worked;
  FixReport& report = worked.report;
  report.input.track = options.track;
  report.input.at = options.at;
  report.input.sigmaMinutes = options.sigmaMinutes;
  std::vector<UtcTime> times;
  times.reserve(sights.size());
  report.input.sights.reserve(sights.size());
  report.shown.reserve(sights.size());
  report.entries.reserve(sights.size());
  for (const LoggedSight& s : sights) times.push_back(s.time);
  AlmanacSampler almanac(times, options.dut1Seconds);
  // The almanac at each whole hour the sights fall in, for the form's hourly figures, and the
  // places asked of it: each body's once an hour (a new place of the Moon is its whole series).
  struct HourAlmanac {
    AlmanacInstant almanac;
    double ghaAries = 0;
    std::map<std::pair<int, int>, BodyPlace> places;
  };
  std::map<std::tuple<int, int, int, int>, HourAlmanac> hours;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const LoggedSight& logged = sights[i];
    const Result<BodyPlace> sampled = almanac.place(logged.body, logged.time);
    if (!sampled) {
      worked.errors.push_back(SightError{i, SightPart::time, "time: " + sampled.why().message});
      continue;
    }
    const BodyPlace& place = *sampled;
    const BodyAppearance appearance{logged.body.kind, place.sd, place.hp};
    const Result<Position> reached = options.track.at(logged.time);
    if (!reached) return reached.why();
    const Position& dr = *reached;
    const SextantSight sextant{logged.hs, logged.limb};
    const HsRange range = hsRange(logged.conditions.horizon);
    const SightPart part = logged.hs >= range.lowest && logged.hs <= range.highest ? SightPart::conditions : SightPart::hs;
    Result<AltitudeCorrection> corrected = correctAltitude(sextant, appearance, logged.conditions, ObserverPlace{dr.lat, {}});
    if (!corrected) {
      worked.errors.push_back(SightError{i, part, (part == SightPart::hs ? "hs: " : "") + corrected.why().message});
      continue;
    }
    if (logged.body.kind == BodyKind::moon) {
      // The Moon's parallax on the spheroid depends on the azimuth: taken from the DR, which at a
      // pole has none.
      if (!(std::fabs(dr.lat) < quarterTurn))
        return refused("sight " + std::to_string(i + 1) + " cannot be reduced from the DR");
      const AltitudeAzimuth fromDr = altitudeAzimuth(dr, place.gha, place.dec);
      // The same Hs and conditions as above, refused only as they were.
      corrected = correctAltitude(sextant, appearance, logged.conditions, ObserverPlace{dr.lat, fromDr.zn});
    }
    for (CorrectionWarning w : corrected->warnings) {
      const char* code = w == CorrectionWarning::belowRefractionRange ? "refractionExtrapolated" : "limbIgnored";
      report.warnings.push_back(FixWarning{code, std::string(warningText(w)), report.input.sights.size()});
    }
    const UtcTime hour = wholeHour(logged.time);
    const auto key = std::make_tuple(hour.year, hour.month, hour.day, hour.hour);
    auto at = hours.find(key);
    if (at == hours.end()) {
      AlmanacInstant instant(hour, options.dut1Seconds);
      const double ghaAries = instant.ghaAries();
      at = hours.emplace(key, HourAlmanac{std::move(instant), ghaAries, {}}).first;
    }
    HourAlmanac& hourly = at->second;
    const auto bodyKey = std::make_pair(static_cast<int>(logged.body.kind), logged.body.index);
    auto atHour = hourly.places.find(bodyKey);
    if (atHour == hourly.places.end()) atHour = hourly.places.emplace(bodyKey, hourly.almanac.place(logged.body)).first;
    report.input.sights.push_back(FixSight{logged.time, place.gha, place.dec, corrected->ho});
    report.shown.push_back(ReportedSight{std::string(logged.body.name), logged.limb, logged.hs});
    report.entries.push_back(SightEntries{altitudeSteps(*corrected),
                                          almanacSteps(logged.body, logged.time, place, atHour->second, hourly.ghaAries)});
  }
  return worked;
}

}  // namespace tarnwell
