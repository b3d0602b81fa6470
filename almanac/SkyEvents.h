// Risings, settings, twilight and meridian passages at a position that is fixed or moves (a ship
// on its track): the times the almanac's right-hand pages give, and what a sight planner needs.
//
// The conventions are the Nautical Almanac's (its "Explanation": sunrise, sunset, twilight,
// moonrise and moonset; also The American Practical Navigator, Pub. 9, 2019, ch. 19):
// - sunrise and sunset: the Sun's upper limb on the sea horizon of an observer at sea level, with
//   the standard refraction at the horizon of 34': the Sun's centre at -(34' + SD), SD the Sun's
//   semi-diameter at the time (the almanac's tables take SD = 16', 50' in all);
// - civil, nautical and astronomical twilight: the Sun's centre 6, 12 and 18 degrees below the
//   horizon (geometric: no refraction, no semi-diameter);
// - moonrise and moonset: the Moon's upper limb on the horizon, with the same 34' of refraction
//   and its parallax in altitude at the horizon, HP cos h, h being so near 0 that it is HP: the
//   geocentric centre at HP - 34' - SD, HP and SD at the time;
// - meridian passage: upper (LHA 0) and lower (LHA 180) transit of any body.
// Altitudes are geocentric, from the apparent places of almanac/Almanac.h; a height of eye (dip)
// is not applied, as the almanac does not apply it.
#pragma once

#include <algorithm>
#include <functional>
#include <deque>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/PlaceSeries.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Position.h"

namespace tarnwell {

// Where the observer is at each instant: one position, or a function of the time (a ship's track,
// e.g. dead reckoning along a rhumb line from a DR at a course and speed). An event is found
// where the observer is when it happens.
class ObserverPath {
 public:
  ObserverPath() = default;
  explicit ObserverPath(Position fixed) : fixed_(fixed) {}
  explicit ObserverPath(std::function<Position(const UtcTime&)> moving) : moving_(std::move(moving)) {}
  // Dead reckoning along the rhumb line from `dr` at `drTime` on `course` (degrees true) at
  // `speedKnots` (over the ground, >= 0), backward for a time before the DR (quantities/Rhumb.h).
  // Asked for a time at which the line would reach a pole, at() throws std::domain_error: a time
  // its caller should not ask (alongRhumbOver refuses such a path first).
  static ObserverPath alongRhumb(const Position& dr, const UtcTime& drTime, double course, double speedKnots);
  // The same for the instants from `from` to `to` (a search's observedFrom() and observedTo()),
  // refused ("the track reaches a pole") when the line would reach a pole at one of them: the
  // instants a rhumb line reaches form one span about its DR's, so both ends are checked.
  static Result<ObserverPath> alongRhumbOver(const Position& dr, const UtcTime& drTime, double course,
                                             double speedKnots, const UtcTime& from, const UtcTime& to);

  Position at(const UtcTime& time) const { return moving_ ? moving_(time) : fixed_; }
  bool moves() const { return static_cast<bool>(moving_); }

 private:
  Position fixed_;
  std::function<Position(const UtcTime&)> moving_;
};

// The altitude of the body's centre at which an event happens (see above).
enum class HorizonRule { sunUpperLimb, civilTwilight, nauticalTwilight, astronomicalTwilight, moonUpperLimb };

// That altitude, degrees (negative below the horizon; about -0.83 for the Sun's upper limb, +0.12
// for the Moon's), for the body's place at the time (its SD and HP, degrees): the almanac's
// constants above and the place's SD and HP, summed with one or two roundings.
double eventAltitude(HorizonRule rule, const BodyPlace& place);

enum class SkyEventKind {
  sunrise, sunset, civilDawn, civilDusk, nauticalDawn, nauticalDusk, astronomicalDawn, astronomicalDusk,
  moonrise, moonset, upperPassage, lowerPassage,
};

struct SkyEvent {
  SkyEventKind kind = SkyEventKind::sunrise;
  Body body;
  UtcTime time;           // UTC
  Position position;   // where the observer was at the time
  double azimuth = 0;     // the body's true azimuth then, degrees [0, 360)
};

// Search step and tolerance: the altitude and the hour angle are sampled every hour (an altitude's
// extrema are a transit apart, about 12 hours; see findCrossings) and each event refined to
// within 0.01 s of the time at which the interpolated altitude meets the rule's (the almanac's
// places themselves are good to 0.02', about 0.1 s of a rising at the equator and 1 s at 60 deg).
inline constexpr double skySearchStepSeconds = 3600;
inline constexpr double skySearchToleranceSeconds = 0.01;

// The events of the Sun and the Moon, and the meridian passages of any other bodies asked, over a
// span of UTC. The places are computed once (PlaceSeries, every six hours from an hour before
// the span to a step after) and serve every observer asked: the daily page asks for 31
// latitudes from one search. Any span whose ends lie within the almanac's years (a day, three
// days, a passage of some days); over() refuses another ("a time outside the almanac's years
// 1800-2200: 2201"), for which the constructor, like passagesOf, throws std::invalid_argument
// with that line (a span its caller should have checked).
class SkySearch {
 public:
  static Result<SkySearch> over(const UtcTime& from, const UtcTime& to, double dut1Seconds = 0,
                                std::vector<Body> others = {});
  SkySearch(const UtcTime& from, const UtcTime& to, double dut1Seconds = 0, std::vector<Body> others = {});
  // A search of the meridian passages of `bodies` alone: the Sun and the Moon are in it only when
  // among them, and it has no risings, settings or twilight (horizonEvents and above throw
  // std::logic_error; events gives the passages). Each body's places are those of the search
  // above made with the same bodies as `others`, to the bit.
  static SkySearch passagesOf(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> bodies);

  // Every event of the Sun and the Moon (risings, settings, the three twilights, upper and lower
  // meridian passages) and the passages of the other bodies, in [from, to), in time order.
  std::vector<SkyEvent> events(const ObserverPath& observer) const;

  // The times at which the body named by the rule (the Sun, or the Moon for moonUpperLimb)
  // crosses the rule's altitude in [from, to): rising (sunrise, dawn, moonrise) and setting.
  std::vector<SkyEvent> horizonEvents(HorizonRule rule, const ObserverPath& observer) const;
  // The same within [from, to), a part of the span (the rest of the span is not searched).
  std::vector<SkyEvent> horizonEvents(HorizonRule rule, const ObserverPath& observer, const UtcTime& from,
                                      const UtcTime& to) const;

  // Upper and lower meridian passages of the Sun, the Moon or one of the other bodies in
  // [from, to). Throws std::invalid_argument for a body not in the search.
  std::vector<SkyEvent> passages(const Body& body, const ObserverPath& observer) const;

  // Whether the rule's body stands above the rule's altitude at the time (for "above all day"
  // when a day has no crossing). The time should be within the span.
  bool above(HorizonRule rule, const ObserverPath& observer, const UtcTime& time) const;

  // The place of a body of the search at a time within the span (interpolated).
  BodyPlace place(const Body& body, const UtcTime& time) const;

  const PlaceSeries& series() const { return series_; }
  // Every instant the search asks an observer's path for (above's aside) lies in [observedFrom(),
  // observedTo()]: the span with a step of the search before and after it.
  UtcTime observedFrom() const { return addSeconds(anchor_, from_ - skySearchStepSeconds); }
  UtcTime observedTo() const { return addSeconds(anchor_, std::max(from_, to_) + skySearchStepSeconds); }

 private:
  SkySearch(const UtcTime& from, const UtcTime& to, double dut1Seconds, std::vector<Body> bodies, bool withSunAndMoon);
  // The fitted places and their meridian views (quantities/AltitudeAzimuth.h) of one body from
  // one meridian at the sample times of one search window: every fixed observer on that meridian
  // (the daily page's 31 latitudes) and every rule of that body's window samples the same ones.
  struct HorizonSamples {
    std::size_t which = 0;
    double from = 0, to = 0, lon = 0;
    std::vector<double> ts;
    std::vector<BodyPlace> places;
    std::vector<MeridianView> views;
  };
  const HorizonSamples& horizonSamples(std::size_t which, double from, double to, double lon) const;
  std::size_t horizonBody(HorizonRule rule) const;
  std::size_t indexOf(const Body& body) const;
  double altitudeAbove(HorizonRule rule, const ObserverPath& observer, double t) const;
  double altitudeAbove(HorizonRule rule, SinCosDegrees lat, double lon, double t) const;
  Position positionAt(const ObserverPath& observer, double t) const;
  std::vector<SkyEvent> horizonEventsWithin(HorizonRule rule, const ObserverPath& observer, double from,
                                            double to) const;
  // The event of kind of the body series_ holds at which, t seconds after the anchor: its time,
  // the observer's position then and the body's azimuth from it.
  SkyEvent eventAt(SkyEventKind kind, std::size_t which, double t, const ObserverPath& observer) const;

  UtcTime anchor_;            // 0 h UTC of the first day
  double from_ = 0, to_ = 0;  // seconds after the anchor
  bool withSunAndMoon_ = true;  // bodies 0 and 1 of the series are the Sun and the Moon
  PlaceSeries series_;
  // Filled as the windows are first searched; a search is not for two threads at once (libnova's
  // series are not either, see AlmanacInstant).
  mutable std::deque<HorizonSamples> samples_;  // a deque: each one stays where it is as more come
};

}  // namespace tarnwell
