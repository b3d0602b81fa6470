#include "almanac/SkyEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "almanac/Crossings.h"
#include "almanac/TimeScales.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"
#include "quantities/Rhumb.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

namespace {

constexpr double horizonRefractionDeg = 34.0 / minutesPerDegree;  // the almanac's 34'
constexpr double civilDepressionDeg = 6, nauticalDepressionDeg = 12, astronomicalDepressionDeg = 18;

const Body& namedBody(BodyKind kind) {
  for (const Body& body : allBodies())
    if (body.kind == kind) return body;
  throw std::logic_error("the almanac has no Sun or Moon");
}

// The anchor of a search, 0 h of its first day, or the refusal of a span that leaves the
// almanac's years.
Result<UtcTime> anchorOf(const UtcTime& from, const UtcTime& to) {
  for (const UtcTime* t : {&from, &to})
    if (t->year < almanacFirstYear || t->year > almanacLastYear)
      return refused("a time outside the almanac's years 1800-2200: " + std::to_string(t->year));
  return UtcTime{from.year, from.month, from.day, 0, 0, 0};
}

// The same for a span the caller has checked: a refusal here is the caller's fault.
UtcTime checkedAnchor(const UtcTime& from, const UtcTime& to) {
  const Result<UtcTime> anchor = anchorOf(from, to);
  if (!anchor) throw std::invalid_argument(anchor.why().message);
  return *anchor;
}

bool sameBody(const Body& a, const Body& b) { return a.kind == b.kind && a.index == b.index; }

bool isMoonRule(HorizonRule rule) { return rule == HorizonRule::moonUpperLimb; }

SkyEventKind kindOf(HorizonRule rule, bool rising) {
  switch (rule) {
    case HorizonRule::sunUpperLimb: return rising ? SkyEventKind::sunrise : SkyEventKind::sunset;
    case HorizonRule::civilTwilight: return rising ? SkyEventKind::civilDawn : SkyEventKind::civilDusk;
    case HorizonRule::nauticalTwilight: return rising ? SkyEventKind::nauticalDawn : SkyEventKind::nauticalDusk;
    case HorizonRule::astronomicalTwilight:
      return rising ? SkyEventKind::astronomicalDawn : SkyEventKind::astronomicalDusk;
    case HorizonRule::moonUpperLimb: return rising ? SkyEventKind::moonrise : SkyEventKind::moonset;
  }
  return SkyEventKind::sunrise;
}

}  // namespace

double eventAltitude(HorizonRule rule, const BodyPlace& place) {
  switch (rule) {
    case HorizonRule::sunUpperLimb: return -(horizonRefractionDeg + place.sd);
    case HorizonRule::civilTwilight: return -civilDepressionDeg;
    case HorizonRule::nauticalTwilight: return -nauticalDepressionDeg;
    case HorizonRule::astronomicalTwilight: return -astronomicalDepressionDeg;
    case HorizonRule::moonUpperLimb: return place.hp - horizonRefractionDeg - place.sd;
  }
  return 0;
}

namespace {

// Where the rhumb line from dr at drTime has run to at `time`; none at a pole.
std::optional<Position> alongRhumbAt(const Position& dr, const UtcTime& drTime, double course, double speedKnots,
                                     const UtcTime& time) {
  const double runNm = speedKnots * secondsBetween(drTime, time) / secondsPerHour;
  return rhumbDirect(dr, course, runNm);
}

}  // namespace

ObserverPath ObserverPath::alongRhumb(const Position& dr, const UtcTime& drTime, double course, double speedKnots) {
  return ObserverPath([=](const UtcTime& time) {
    const std::optional<Position> reached = alongRhumbAt(dr, drTime, course, speedKnots, time);
    if (!reached) throw std::domain_error("the track reaches a pole");
    return *reached;
  });
}

Result<ObserverPath> ObserverPath::alongRhumbOver(const Position& dr, const UtcTime& drTime, double course,
                                                  double speedKnots, const UtcTime& from, const UtcTime& to) {
  for (const UtcTime* end : {&from, &to})
    if (!alongRhumbAt(dr, drTime, course, speedKnots, *end)) return refused("the track reaches a pole");
  return alongRhumb(dr, drTime, course, speedKnots);
}

SkySearch::SkySearch(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> others)
    : SkySearch(from, to, dut1Seconds,
                [&] {
                  std::vector<Body> bodies{namedBody(BodyKind::sun), namedBody(BodyKind::moon)};
                  for (const Body& body : others)
                    if (!sameBody(body, bodies[0]) && !sameBody(body, bodies[1])) bodies.push_back(body);
                  return bodies;
                }(),
                true) {}

Result<SkySearch> SkySearch::over(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> others) {
  if (const Result<UtcTime> anchor = anchorOf(from, to); !anchor) return anchor.why();
  return SkySearch(from, to, dut1Seconds, std::move(others));
}

SkySearch SkySearch::passagesOf(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> bodies) {
  return SkySearch(from, to, dut1Seconds, std::move(bodies), false);
}

SkySearch::SkySearch(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> bodies,
                     bool withSunAndMoon)
    : anchor_(checkedAnchor(from, to)),
      from_(secondsBetween(anchor_, from)),
      to_(secondsBetween(anchor_, to)),
      withSunAndMoon_(withSunAndMoon),
      series_(anchor_, from_ - skySearchStepSeconds, std::max(from_, to_) + skySearchStepSeconds, std::move(bodies),
              dut1Seconds) {}

std::size_t SkySearch::horizonBody(HorizonRule rule) const {
  if (!withSunAndMoon_) throw std::logic_error("a search of meridian passages has no risings or twilight");
  return isMoonRule(rule) ? 1 : 0;
}

const SkySearch::HorizonSamples& SkySearch::horizonSamples(std::size_t which, double from, double to, double lon) const {
  for (const HorizonSamples& s : samples_)
    if (s.which == which && s.from == from && s.to == to && s.lon == lon) return s;
  HorizonSamples s;
  s.which = which;
  s.from = from;
  s.to = to;
  s.lon = lon;
  s.ts = sampleTimes(from, to, skySearchStepSeconds);
  for (const double t : s.ts) {
    const BodyPlace p = series_.horizonPlace(which, t);
    s.places.push_back(p);
    s.views.push_back(meridianView(lon, p.gha, sinCosDegrees(p.dec)));
  }
  samples_.push_back(std::move(s));
  return samples_.back();
}

std::size_t SkySearch::indexOf(const Body& body) const {
  const auto& bodies = series_.bodies();
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (sameBody(bodies[i], body)) return i;
  throw std::invalid_argument("a body the search was not made for: " + std::string(body.name));
}

BodyPlace SkySearch::place(const Body& body, const UtcTime& time) const {
  return series_.place(indexOf(body), secondsBetween(anchor_, time));
}

// A fixed observer's position without the instant it is asked for (its UTC time not made).
Position SkySearch::positionAt(const ObserverPath& observer, double t) const {
  return observer.moves() ? observer.at(addSeconds(anchor_, t)) : observer.at(anchor_);
}

double SkySearch::altitudeAbove(HorizonRule rule, const ObserverPath& observer, double t) const {
  const Position where = positionAt(observer, t);
  return altitudeAbove(rule, sinCosDegrees(where.lat), where.lon, t);
}

// The same for an observer whose latitude's sine and cosine are taken (the altitude to the bit
// altitudeAzimuth's).
double SkySearch::altitudeAbove(HorizonRule rule, SinCosDegrees lat, double lon, double t) const {
  const BodyPlace p = series_.horizonPlace(horizonBody(rule), t);
  return altitudeOnly(lat, lon, p.gha, sinCosDegrees(p.dec)) - eventAltitude(rule, p);
}

bool SkySearch::above(HorizonRule rule, const ObserverPath& observer, const UtcTime& time) const {
  return altitudeAbove(rule, observer, secondsBetween(anchor_, time)) > 0;
}

std::vector<SkyEvent> SkySearch::horizonEvents(HorizonRule rule, const ObserverPath& observer) const {
  return horizonEventsWithin(rule, observer, from_, to_);
}

std::vector<SkyEvent> SkySearch::horizonEvents(HorizonRule rule, const ObserverPath& observer, const UtcTime& from,
                                               const UtcTime& to) const {
  return horizonEventsWithin(rule, observer, std::max(from_, secondsBetween(anchor_, from)),
                             std::min(to_, secondsBetween(anchor_, to)));
}

SkyEvent SkySearch::eventAt(SkyEventKind kind, std::size_t which, double t, const ObserverPath& observer) const {
  SkyEvent event;
  event.kind = kind;
  event.body = series_.bodies()[which];
  event.time = addSeconds(anchor_, t);
  event.position = observer.at(event.time);
  const BodyPlace p = series_.place(which, t);
  event.azimuth = altitudeAzimuth(event.position, p.gha, p.dec).zn;
  return event;
}

std::vector<SkyEvent> SkySearch::horizonEventsWithin(HorizonRule rule, const ObserverPath& observer, double from,
                                                     double to) const {
  const std::size_t which = horizonBody(rule);
  if (!(to > from)) return {};
  // Sampled from a step before the window to a step after it, so that a grazing pair at either
  // end is seen whole; only the events within the window are kept.
  // A fixed observer's latitude is taken once for every altitude of the search.
  const Position fixed = observer.moves() ? Position{} : observer.at(anchor_);
  const SinCosDegrees fixedLat = sinCosDegrees(fixed.lat);
  const auto altitude = [&](double t) {
    return observer.moves() ? altitudeAbove(rule, observer, t) : altitudeAbove(rule, fixedLat, fixed.lon, t);
  };
  std::vector<Crossing> crossings;
  if (observer.moves()) {
    crossings = findCrossings(altitude, from - skySearchStepSeconds, to + skySearchStepSeconds, skySearchStepSeconds,
                              skySearchToleranceSeconds);
  } else {
    // The samples' places and hour angles are the window's, shared by every latitude of the meridian.
    const HorizonSamples& samples = horizonSamples(which, from - skySearchStepSeconds, to + skySearchStepSeconds, fixed.lon);
    std::vector<double> fs(samples.ts.size());
    for (std::size_t i = 0; i < fs.size(); ++i)
      fs[i] = altitudeOnly(fixedLat, samples.views[i]) - eventAltitude(rule, samples.places[i]);
    crossings = findCrossings(altitude, samples.ts, fs, skySearchToleranceSeconds);
  }
  std::vector<SkyEvent> events;
  for (const Crossing& c : crossings) {
    if (c.t < from || c.t >= to) continue;
    events.push_back(eventAt(kindOf(rule, c.rising), which, c.t, observer));
  }
  return events;
}

std::vector<SkyEvent> SkySearch::passages(const Body& body, const ObserverPath& observer) const {
  const std::size_t which = indexOf(body);
  // sin LHA rises through zero at the upper passage (LHA 360 to 0) and falls at the lower (180).
  auto sinLha = [&](double t) {
    const Position where = positionAt(observer, t);
    return std::sin((series_.horizonPlace(which, t).gha + where.lon) / degPerRad);
  };
  const auto crossings = findCrossings(sinLha, from_ - skySearchStepSeconds, to_ + skySearchStepSeconds,
                                       skySearchStepSeconds, skySearchToleranceSeconds);
  std::vector<SkyEvent> events;
  for (const Crossing& c : crossings) {
    if (c.t < from_ || c.t >= to_) continue;
    events.push_back(eventAt(c.rising ? SkyEventKind::upperPassage : SkyEventKind::lowerPassage, which, c.t, observer));
  }
  return events;
}

std::vector<SkyEvent> SkySearch::events(const ObserverPath& observer) const {
  std::vector<SkyEvent> all;
  for (const HorizonRule rule : {HorizonRule::astronomicalTwilight, HorizonRule::nauticalTwilight,
                                 HorizonRule::civilTwilight, HorizonRule::sunUpperLimb, HorizonRule::moonUpperLimb}) {
    if (!withSunAndMoon_) break;
    const auto found = horizonEvents(rule, observer);
    all.insert(all.end(), found.begin(), found.end());
  }
  for (const Body& body : series_.bodies()) {
    const auto found = passages(body, observer);
    all.insert(all.end(), found.begin(), found.end());
  }
  std::stable_sort(all.begin(), all.end(), [&](const SkyEvent& a, const SkyEvent& b) {
    return secondsBetween(anchor_, a.time) < secondsBetween(anchor_, b.time);
  });
  return all;
}

}  // namespace tarnwell
