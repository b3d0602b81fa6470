// The almanac: apparent geocentric places of the navigational bodies for an instant in UTC.
//
// The interface the rest of the program uses. An AlmanacInstant holds what one instant shares
// (time scales, precession-nutation, the Earth's position and velocity, sidereal time), made once
// and reused for every body asked of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/TimeScales.h"
#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

enum class BodyKind { aries, sun, moon, planet, star };

// The kind's name in the commands' JSON: "aries", "sun", "moon", "planet", "star".
constexpr const char* bodyKindName(BodyKind kind) {
  switch (kind) {
    case BodyKind::aries: return "aries";
    case BodyKind::sun: return "sun";
    case BodyKind::moon: return "moon";
    case BodyKind::planet: return "planet";
    case BodyKind::star: return "star";
  }
  return "star";
}

inline constexpr int planetCount = 4;  // Venus, Mars, Jupiter, Saturn

// A body the almanac knows: Aries, the Sun, the Moon, Venus, Mars, Jupiter, Saturn, the 57
// navigational stars and Polaris.
struct Body {
  BodyKind kind = BodyKind::star;
  int index = 0;             // the planet (0 Venus .. 3 Saturn) or the star in the catalogue
  std::string_view name;     // the almanac's own spelling, e.g. "Rigil Kentaurus"
  int almanacNumber = 0;     // the star's number in the almanac (1 to 57); 0 for others
};

// Finds a body by name: case-insensitive, with the common variants ("Rigil Kent.", "Alnair",
// "Kaus Aust.", "Zuben'ubi") and a star's almanac number ("18"). Letters and digits are compared;
// spaces, a '.' ending a word and an apostrophe (' or U+2019) within one may be left out ("Al
// Na'ir" is "alnair"); blanks around the text are ignored. Any other byte (a control byte, '-',
// '!') makes the text no body. Refused as "not a body the almanac knows: 'Sirus'" (the text as
// given, as visibleText shows it).
Result<Body> findBody(std::string_view text);

// Every body, in the almanac's order: Aries, the Sun, Venus, Mars, Jupiter, Saturn, the Moon,
// then the stars alphabetically with Polaris last.
const std::vector<Body>& allBodies();

// Where a body stands at one instant. Angles in decimal degrees.
struct BodyPlace {
  double gha = 0;   // Greenwich hour angle, [0, 360)
  double dec = 0;   // declination, [-90, 90], north positive
  double sha = 0;   // sidereal hour angle, [0, 360), 360 - RA (stars; the others too, for use)
  double sd = 0;    // semi-diameter (Sun, Moon); 0 for the others
  double hp = 0;    // horizontal parallax (Sun, Moon, Venus, Mars); 0 for the others
  double distanceAu = 0;  // geocentric distance in astronomical units; 0 for Aries and stars
};

// The places, as computed:
// - apparent geocentric places of date, equinox-based throughout: GHA = GAST - RA and SHA = 360 -
//   RA, RA on the true equator and equinox of date (IAU 2006 precession, IAU 2000B nutation,
//   eraPn06; GAST by eraGst06). Aries: GHA = GAST.
// - the Sun: the Earth from eraEpv00, light time, aberration (eraAb). Not biased as the printed
//   almanac biases it (up to 0.2' in GHA, so that its v correction can be dropped): this is the
//   true apparent Sun.
// - the planets: heliocentric VSOP87 places (J2000 ecliptic) from the series of libnova cut to
//   the terms worth 0.02" (almanac/PlanetSeries.h: within 0.01' of the full series), light time,
//   light deflection by the Sun (eraLdsun) and aberration. Venus is its centre of figure (the
//   printed almanac gives its centre of light since 1985, up to 0.3' away).
// - the Moon: libnova's ELP 2000-82B (series cut at 1e-7 rad, 0.02") at TT - light time, without
//   the annual aberration (the Moon shares the Earth's motion about the Sun).
// - the stars: their catalogue data through eraApcg/eraAtciq (proper motion, parallax, radial
//   velocity, light deflection, aberration), then the same rotation to the equinox of date.
// - SD of the Sun 959.63" at 1 au; of the Moon asin(k sin HP), k = 0.2725076 the IAU's
//   (quantities/MoonRadius.h); HP = asin(a / r), a = 6378.1366 km, for the Sun, the Moon, Venus
//   and Mars.
// Accuracy, as the largest difference from the Swiss Ephemeris (JPL DE431) at the same TT over
// 300 random instants of 1950-2050 (tests/almanac/ReferenceEphemerisTest.cpp): GHA Aries and
// the stars under 0.001' (Polaris's GHA 0.0006'), the Sun 0.0002', the planets 0.01', the Moon
// 0.013'; SD and HP 0.0001'. Over 1900-2100 every body within 0.07' (most of it the two
// sidereal-time models apart near 2100). Years 1800 to 2200; before 1900 and after 2100 the
// time scale (Delta T) is the larger uncertainty.
// A body with its place at some instant, e.g. a row of a listing.
struct BodyRow {
  Body body;
  BodyPlace place;
};

class AlmanacSpan;

class AlmanacInstant {
 public:
  // dut1Seconds: UT1 - UTC, |dut1| < 0.9 s by definition (0 as the printed almanac assumes).
  // The almanac at `time`, or timeScalesOf's refusal of it (a time outside 1800-2200, not a
  // date, 23:59:60 on a day without a leap second, |DUT1| of 0.9 s or more).
  static Result<AlmanacInstant> at(const UtcTime& time, double dut1Seconds = 0);
  // The same for a time timeScalesOf takes (a sight's, checked when it was read; one within a
  // span whose ends were checked); for another, a fault of the caller's, it throws
  // std::invalid_argument with that refusal's line.
  explicit AlmanacInstant(const UtcTime& time, double dut1Seconds = 0);
  // The place of a body from allBodies() or findBody(); throws std::out_of_range for a Body whose
  // index names no planet or star. Not for two threads at once: libnova keeps its last series
  // result in static storage.
  BodyPlace place(const Body& body) const;
  double ghaAries() const;     // Greenwich apparent sidereal time, degrees [0, 360)
  bool timeScaleExtrapolated() const;  // Delta T predicted or modelled rather than tabulated
  DeltaTSource deltaTSource() const;   // which of the two, or the table
  const TimeScales& timeScales() const;

  struct Context;  // what one instant shares: time scales, precession-nutation, the Earth
  struct Series;   // the series of a span, fitted (AlmanacSpan)

 private:
  friend class AlmanacSpan;
  AlmanacInstant(const TimeScales& scales, std::shared_ptr<const Series> series);
  std::shared_ptr<const Context> context_;
};

// The almanac over one interval of at most 26 hours of UTC (a daily page is 0 h to 24 h), for
// many instants within it: the series of the Earth (eraEpv00), the Moon and the four planets are
// evaluated once at 9 Chebyshev nodes of the interval (almanac/ChebyshevFit.h) and interpolated
// for each instant; the rest of an instant (time scales, precession-nutation, sidereal time,
// light time, aberration, the stars) is computed for it as AlmanacInstant computes it. The
// places differ from AlmanacInstant's by under 1e-6' (tests/almanac/AlmanacSpanTest.cpp);
// 9 evaluations of each series instead of one an instant. Outside the interval an instant is
// AlmanacInstant's own. over() refuses as AlmanacInstant::at does for either end (every time
// between is then taken); the constructor throws std::invalid_argument for such a span, and for an
// interval that is empty, reversed or longer than 26 hours.
class AlmanacSpan {
 public:
  static Result<AlmanacSpan> over(const UtcTime& first, const UtcTime& last, double dut1Seconds = 0);
  AlmanacSpan(const UtcTime& first, const UtcTime& last, double dut1Seconds = 0);
  AlmanacInstant at(const UtcTime& time) const;

 private:
  double dut1Seconds_;
  std::shared_ptr<const AlmanacInstant::Series> series_;
};

}  // namespace tarnwell
