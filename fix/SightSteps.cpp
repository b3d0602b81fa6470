#include "fix/SightSteps.h"

#include <cmath>

#include "corrections/CorrectionSteps.h"
#include "fix/FixReport.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {

double incrementPerHour(BodyKind kind) {
  switch (kind) {
    case BodyKind::moon: return moonIncrementPerHour;
    case BodyKind::aries:
    case BodyKind::star: return ariesIncrementPerHour;
    case BodyKind::sun:
    case BodyKind::planet: return sunPlanetIncrementPerHour;
  }
  return sunPlanetIncrementPerHour;
}

}  // namespace

AltitudeSteps altitudeSteps(const AltitudeCorrection& corrected) {
  AltitudeSteps s;
  s.hs = corrected.hs;
  s.ie = corrected.ie;
  s.dip = corrected.dip;
  s.ha = corrected.ha;
  s.refraction = -meanRefractionDegrees(corrected.ha);
  s.sd = corrected.sd;
  s.parallax = corrected.parallax;
  s.main = s.refraction + s.sd + s.parallax;
  s.additional = corrected.refraction - s.refraction;
  s.ho = corrected.ho;
  return s;
}

UtcTime wholeHour(const UtcTime& time) {
  UtcTime hour = time;
  hour.minute = 0;
  hour.second = 0;
  return hour;
}

AlmanacSteps almanacSteps(const Body& body, const UtcTime& time, const BodyPlace& atSight,
                          const AlmanacInstant& hourAlmanac) {
  return almanacSteps(body, time, atSight, hourAlmanac.place(body), hourAlmanac.ghaAries());
}

AlmanacSteps almanacSteps(const Body& body, const UtcTime& time, const BodyPlace& atSight, const BodyPlace& atHour,
                          double ghaAriesAtHour) {
  AlmanacSteps s;
  s.hour = wholeHour(time);
  s.star = body.kind == BodyKind::star;
  s.ghaHour = s.star ? ghaAriesAtHour : atHour.gha;
  const double hours = (time.minute * secondsPerMinute + time.second) / secondsPerHour;
  s.increment = hours * incrementPerHour(body.kind);
  s.sha = s.star ? atSight.sha : 0;
  s.gha = atSight.gha;
  s.v = wrap180(s.gha - s.ghaHour - s.increment - s.sha);
  s.decHour = atHour.dec;
  s.dec = atSight.dec;
  s.d = s.dec - s.decHour;
  s.hp = atSight.hp;
  return s;
}

SightSteps sightSteps(const FixReport& report, std::size_t i) {
  const ReportedSight& shown = report.shown[i];
  const FixSight& sight = report.input.sights[i];
  const FixLine& line = report.result.lines[i];
  SightSteps s;
  s.time = sight.time;
  s.body = shown.body;
  s.limb = shown.limb;
  s.altitude = report.entries[i].altitude;
  s.almanac = report.entries[i].almanac;
  s.dr = line.dr;
  s.lha = wrap360(sight.gha + line.dr.lon);
  s.hc = line.fromDr.hc;
  s.zn = line.fromDr.zn;
  s.interceptNm = line.fromDr.interceptNm;
  s.toward = line.fromDr.toward;
  return s;
}

}  // namespace tarnwell
