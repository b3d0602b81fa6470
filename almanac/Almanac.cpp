#include "almanac/Almanac.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "almanac/ChebyshevFit.h"
#include "almanac/PlanetSeries.h"
#include "almanac/StarCatalogue.h"
#include "quantities/Angles.h"
#include "quantities/MoonRadius.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

namespace {
constexpr double arcsecondsPerDegree = 3600.0;
constexpr double kmPerAu = 149597870.7;                 // IAU 2012
constexpr double lightDaysPerAu = 499.004783836 / secondsPerDay;  // au / c, days
constexpr double earthEquatorialRadiusKm = 6378.1366;   // IERS 2010
constexpr double sunSdAtOneAuArcsec = 959.63;
constexpr double masPerRadian = ERFA_DR2AS * 1000.0;
// The obliquity of the J2000 ecliptic of VSOP87 and ELP 2000-82B (23 deg 26' 21.41136").
constexpr double eclipticJ2000ObliquityArcsec = 84381.41136;
// libnova's ELP 2000-82B series are cut at this amplitude, radians (and that times the mean
// distance, km): 1e-7 rad is 0.02".
constexpr double lunarSeriesPrecision = 1e-7;

// The J2000 ecliptic (VSOP87, ELP) to the ICRS axes: the obliquity, then the frame bias.
void eclipticJ2000ToGcrs(const double ecliptic[3], const double rb[3][3], double gcrs[3]) {
  const double eps = eclipticJ2000ObliquityArcsec * ERFA_DAS2R;
  const double c = std::cos(eps), s = std::sin(eps);
  double meanJ2000[3] = {ecliptic[0], c * ecliptic[1] - s * ecliptic[2],
                         s * ecliptic[1] + c * ecliptic[2]};
  eraTrxp(const_cast<double(*)[3]>(rb), meanJ2000, gcrs);
}

void sphericalToVector(double lonDeg, double latDeg, double r, double v[3]) {
  const double lon = lonDeg * ERFA_DD2R, lat = latDeg * ERFA_DD2R;
  v[0] = r * std::cos(lat) * std::cos(lon);
  v[1] = r * std::cos(lat) * std::sin(lon);
  v[2] = r * std::sin(lat);
}

constexpr int planetNumberInPlan94[] = {2, 4, 5, 6};

// The series an instant needs, each a function of TT (a Julian date):
// the Earth, heliocentric and barycentric position and velocity (au, au/day, ICRS axes);
using EarthPv = std::array<double, 12>;
EarthPv earthSeries(double tt1, double tt2) {
  double helio[2][3], bary[2][3];
  eraEpv00(tt1, tt2, helio, bary);  // status 1 (outside 1900-2100) is a warning
  EarthPv pv;
  for (int i = 0; i < 6; ++i) pv[static_cast<std::size_t>(i)] = helio[i / 3][i % 3];
  for (int i = 0; i < 6; ++i) pv[static_cast<std::size_t>(6 + i)] = bary[i / 3][i % 3];
  return pv;
}

// the Moon, geocentric on the J2000 ecliptic (km);
using Vector3 = std::array<double, 3>;
Vector3 moonSeries(double jdTt) {
  ln_rect_posn moon{};
  ln_get_lunar_geo_posn(jdTt, &moon, lunarSeriesPrecision);
  return {moon.X, moon.Y, moon.Z};
}

// the four planets, heliocentric on the J2000 ecliptic (au), three numbers each.
using PlanetPlaces = std::array<double, 3 * planetCount>;
Vector3 planetSeries(int planet, double jdTt) {
  const HeliocentricPlace helio = planetHeliocentric(planet, jdTt);
  double v[3];
  sphericalToVector(helio.longitudeDeg, helio.latitudeDeg, helio.radiusAu, v);
  return {v[0], v[1], v[2]};
}
PlanetPlaces allPlanetSeries(double jdTt) {
  PlanetPlaces places;
  for (int p = 0; p < planetCount; ++p) {
    const Vector3 v = planetSeries(p, jdTt);
    for (int i = 0; i < 3; ++i) places[static_cast<std::size_t>(3 * p + i)] = v[static_cast<std::size_t>(i)];
  }
  return places;
}

constexpr int spanNodes = 9;
constexpr double longestSpanDays = 26.0 / 24.0;

}  // namespace

struct AlmanacInstant::Series {
  ChebyshevFit<12> earth;
  ChebyshevFit<3> moon;
  ChebyshevFit<3 * planetCount> planets;
  Series(double firstTt, double lastTt)
      : earth(firstTt, lastTt, spanNodes, [](double jdTt) { return earthSeries(jdTt, 0.0); }),
        moon(firstTt, lastTt, spanNodes, moonSeries),
        planets(firstTt, lastTt, spanNodes, allPlanetSeries) {}
};

struct AlmanacInstant::Context {
  TimeScales scales;
  double rb[3][3];    // frame bias, GCRS to mean J2000
  double rbpn[3][3];  // GCRS to the true equator and equinox of date
  double gast = 0;    // Greenwich apparent sidereal time, radians
  double earthHelio[2][3];  // the Earth, heliocentric, au and au/day (ICRS axes)
  double earthBary[2][3];   // the Earth, barycentric
  eraASTROM astrom;         // star-independent parameters for GCRS places
  std::shared_ptr<const Series> series;  // the fitted series of a span, or none

  bool fitted() const { return series && series->earth.covers(jdTt()); }

  double jdTt() const { return scales.tt1 + scales.tt2; }

  // A geocentric GCRS direction as the place of date: GHA, dec and SHA in degrees.
  void placeOf(const double gcrs[3], BodyPlace& place) const {
    double ofDate[3];
    eraRxp(const_cast<double(*)[3]>(rbpn), const_cast<double*>(gcrs), ofDate);
    double ra = 0, dec = 0;
    eraC2s(ofDate, &ra, &dec);
    place.gha = wrap360((gast - ra) * ERFA_DR2D);
    place.dec = dec * ERFA_DR2D;
    place.sha = wrap360(fullTurn - ra * ERFA_DR2D);
  }

  // The apparent direction of a geocentric astrometric vector (au): light deflection by the Sun
  // (for a body beyond the Sun's distance or not, eraLdsun limits it near the Sun) and aberration.
  void apparentDirection(const double astrometric[3], bool deflect, double apparent[3]) const {
    double distance = 0, unit[3], deflected[3];
    eraPn(const_cast<double*>(astrometric), &distance, unit);
    if (deflect) {
      eraLdsun(unit, const_cast<double*>(astrom.eh), astrom.em, deflected);
    } else {
      eraCp(unit, deflected);
    }
    eraAb(deflected, const_cast<double*>(astrom.v), astrom.em, astrom.bm1, apparent);
  }

  // The geocentric astrometric vector of a planet (au, ICRS axes): its VSOP87 place at TT, moved
  // back over the light time along its velocity. The velocity is from ERFA's short model
  // (eraPlan94), good to far better than the 1e-4 that this needs: over Saturn's light time of
  // 1.5 hours the move is 50,000 km, its error some metres; the path's curvature over the light
  // time is under 5 km for every planet. One series evaluation instead of one a light-time pass.
  void planetAstrometric(int planet, double astrometric[3]) const {
    Vector3 place;
    if (fitted()) {
      const PlanetPlaces all = series->planets(jdTt());
      for (int i = 0; i < 3; ++i) place[static_cast<std::size_t>(i)] = all[static_cast<std::size_t>(3 * planet + i)];
    } else {
      place = planetSeries(planet, jdTt());
    }
    const double ecliptic[3] = {place[0], place[1], place[2]};
    double heliocentric[3];
    eclipticJ2000ToGcrs(ecliptic, rb, heliocentric);
    double shortModel[2][3];
    eraPlan94(scales.tt1, scales.tt2, planetNumberInPlan94[planet], shortModel);
    for (int i = 0; i < 3; ++i) astrometric[i] = heliocentric[i] - earthHelio[0][i];
    for (int pass = 0; pass < 2; ++pass) {
      const double tau = eraPm(astrometric) * lightDaysPerAu;
      for (int i = 0; i < 3; ++i)
        astrometric[i] = heliocentric[i] - tau * shortModel[1][i] - earthHelio[0][i];
    }
  }

  // The geocentric Moon (km, ICRS axes) at TT less the light time (1.3 s), moved back along its
  // velocity from ERFA's short lunar model (eraMoon98).
  void moonGeocentric(double geocentric[3]) const {
    const Vector3 moon = fitted() ? series->moon(jdTt()) : moonSeries(jdTt());
    const double ecliptic[3] = {moon[0], moon[1], moon[2]};
    double atTt[3];
    eclipticJ2000ToGcrs(ecliptic, rb, atTt);
    double shortModel[2][3];
    eraMoon98(scales.tt1, scales.tt2, shortModel);
    const double tau = eraPm(atTt) / kmPerAu * lightDaysPerAu;
    for (int i = 0; i < 3; ++i) geocentric[i] = atTt[i] - tau * shortModel[1][i] * kmPerAu;
  }
};

namespace {

double horizontalParallaxDeg(double distanceKm) {
  return std::asin(earthEquatorialRadiusKm / distanceKm) * ERFA_DR2D;
}

}  // namespace

namespace {

// The time scales of a time the caller has checked: a refusal here is the caller's fault.
TimeScales checkedScales(const UtcTime& time, double dut1Seconds) {
  const Result<TimeScales> scales = timeScalesOf(time, dut1Seconds);
  if (!scales) throw std::invalid_argument(scales.why().message);
  return *scales;
}

}  // namespace

Result<AlmanacInstant> AlmanacInstant::at(const UtcTime& time, double dut1Seconds) {
  const Result<TimeScales> scales = timeScalesOf(time, dut1Seconds);
  if (!scales) return scales.why();
  return AlmanacInstant(*scales, nullptr);
}

AlmanacInstant::AlmanacInstant(const UtcTime& time, double dut1Seconds)
    : AlmanacInstant(checkedScales(time, dut1Seconds), nullptr) {}

AlmanacInstant::AlmanacInstant(const TimeScales& scales, std::shared_ptr<const Series> series) {
  auto context = std::make_shared<Context>();
  Context& c = *context;
  c.scales = scales;
  c.series = std::move(series);
  const double tt1 = c.scales.tt1, tt2 = c.scales.tt2;
  // Nutation IAU 2000B (77 terms; within 1 mas of IAU 2000A from 1995 to 2050, a few mas over
  // 1900-2100) with the IAU 2006 adjustments that eraNut06a makes, then IAU 2006 precession.
  double dpsi00 = 0, deps00 = 0;
  eraNut00b(tt1, tt2, &dpsi00, &deps00);
  const double centuries = ((tt1 - ERFA_DJ00) + tt2) / ERFA_DJC;
  const double fj2 = -2.7774e-6 * centuries;
  const double dpsi = dpsi00 * (1.0 + 0.4697e-6 + fj2), deps = deps00 * (1.0 + fj2);
  double epsa = 0, rp[3][3], rbp[3][3], rn[3][3];
  eraPn06(tt1, tt2, dpsi, deps, &epsa, c.rb, rp, rbp, rn, c.rbpn);
  c.gast = eraGst06(c.scales.ut11, c.scales.ut12, tt1, tt2, c.rbpn);
  const EarthPv earth = c.fitted() ? c.series->earth(c.jdTt()) : earthSeries(tt1, tt2);
  for (int i = 0; i < 6; ++i) c.earthHelio[i / 3][i % 3] = earth[static_cast<std::size_t>(i)];
  for (int i = 0; i < 6; ++i) c.earthBary[i / 3][i % 3] = earth[static_cast<std::size_t>(6 + i)];
  eraApcg(tt1, tt2, c.earthBary, c.earthHelio[0], &c.astrom);
  context_ = std::move(context);
}

Result<AlmanacSpan> AlmanacSpan::over(const UtcTime& first, const UtcTime& last, double dut1Seconds) {
  for (const UtcTime* end : {&first, &last})
    if (const Result<TimeScales> scales = timeScalesOf(*end, dut1Seconds); !scales) return scales.why();
  return AlmanacSpan(first, last, dut1Seconds);
}

AlmanacSpan::AlmanacSpan(const UtcTime& first, const UtcTime& last, double dut1Seconds)
    : dut1Seconds_(dut1Seconds) {
  const TimeScales from = checkedScales(first, dut1Seconds), to = checkedScales(last, dut1Seconds);
  const double firstTt = from.tt1 + from.tt2, lastTt = to.tt1 + to.tt2;
  if (!(lastTt > firstTt) || lastTt - firstTt > longestSpanDays)
    throw std::invalid_argument("an almanac span is more than an instant and at most 26 hours");
  series_ = std::make_shared<const AlmanacInstant::Series>(firstTt, lastTt);
}

AlmanacInstant AlmanacSpan::at(const UtcTime& time) const {
  return AlmanacInstant(checkedScales(time, dut1Seconds_), series_);
}

double AlmanacInstant::ghaAries() const { return wrap360(context_->gast * ERFA_DR2D); }

bool AlmanacInstant::timeScaleExtrapolated() const { return context_->scales.extrapolated(); }
DeltaTSource AlmanacInstant::deltaTSource() const { return context_->scales.deltaTSource; }

const TimeScales& AlmanacInstant::timeScales() const { return context_->scales; }

BodyPlace AlmanacInstant::place(const Body& body) const {
  const Context& c = *context_;
  BodyPlace place;
  switch (body.kind) {
    case BodyKind::aries:
      place.gha = ghaAries();
      place.sha = 0;
      place.dec = 0;
      break;
    case BodyKind::sun: {
      // The Sun at the time light left it: its barycentric motion over the light time.
      double astrometric[3];
      const double tau = eraPm(const_cast<double*>(c.earthHelio[0])) * lightDaysPerAu;
      for (int i = 0; i < 3; ++i) {
        const double sunVelocity = c.earthBary[1][i] - c.earthHelio[1][i];
        astrometric[i] = -c.earthHelio[0][i] - tau * sunVelocity;
      }
      double apparent[3];
      c.apparentDirection(astrometric, false, apparent);
      c.placeOf(apparent, place);
      place.distanceAu = eraPm(astrometric);
      place.sd = sunSdAtOneAuArcsec / place.distanceAu / arcsecondsPerDegree;
      place.hp = horizontalParallaxDeg(place.distanceAu * kmPerAu);
      break;
    }
    case BodyKind::planet: {
      if (body.index < 0 || body.index >= planetCount) throw std::out_of_range("no such planet");
      double astrometric[3], apparent[3];
      c.planetAstrometric(body.index, astrometric);
      c.apparentDirection(astrometric, true, apparent);
      c.placeOf(apparent, place);
      place.distanceAu = eraPm(astrometric);
      if (body.index <= 1) place.hp = horizontalParallaxDeg(place.distanceAu * kmPerAu);
      break;
    }
    case BodyKind::moon: {
      double geocentric[3];
      c.moonGeocentric(geocentric);
      c.placeOf(geocentric, place);
      const double distanceKm = eraPm(geocentric);
      place.distanceAu = distanceKm / kmPerAu;
      place.hp = horizontalParallaxDeg(distanceKm);
      place.sd = std::asin(moonRadiusInEarthRadii * std::sin(place.hp * ERFA_DD2R)) * ERFA_DR2D;
      break;
    }
    case BodyKind::star: {
      const CatalogueStar& star = starCatalogue().at(static_cast<std::size_t>(body.index));
      const double dec = star.decDeg * ERFA_DD2R;
      const double pmRa = star.pmRaMasPerYear / masPerRadian / std::cos(dec);
      const double pmDec = star.pmDecMasPerYear / masPerRadian;
      double ra = 0, decApparent = 0;
      eraAtciq(star.raDeg * ERFA_DD2R, dec, pmRa, pmDec, star.parallaxMas / 1000.0,
               star.rvKmPerS, const_cast<eraASTROM*>(&c.astrom), &ra, &decApparent);
      double gcrs[3];
      eraS2c(ra, decApparent, gcrs);
      c.placeOf(gcrs, place);
      break;
    }
  }
  return place;
}

}  // namespace tarnwell
