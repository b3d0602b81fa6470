#include "fix/CelestialFix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <string>

#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {
// Arc minutes per radian: the radius of the navigator's sphere in nautical miles.
// Below this the divided difference of the secant is its derivative.
constexpr double tinyLatitudeRadians = 1e-9;
// A sight whose leverage leaves less than this of its own residual to judge it by is one the
// others cannot check (without it they give no fix).
constexpr double leastFreeLeverage = 1e-6;
// The spread of the lines is shown, and judged, to this fraction of a degree.
constexpr double spreadShownPerDegree = 10;
// The sights whose circles' crossings start the search when the DR's does not give a fix: spread
// over the log, so that n(n-1) starts at most are tried however long it is.
constexpr std::size_t crossingSights = 6;
// Up to this many sights the crossings are searched even when the DR's start gives a consistent
// solution, for another that fits as well or better; beyond it, only when it gives none.
constexpr std::size_t crossingsAlwaysSights = 12;
// Another solution whose rms is within this factor of the best's (or of the sight error) fits as
// well: the sights alone cannot tell the two apart.
constexpr double rivalFactor = 3;
// The DR tells rival solutions apart when one lies this many times nearer it than every other:
// for two sights, whose circles always meet twice, the crossing nearer the DR is the fix, as on a
// plotting sheet; for more, whose rivals are rare and may be near a DR that is far off, only one
// far nearer.
constexpr double drChoosesTwoSights = 2;
constexpr double drChoosesFactor = 4;
// The normal matrix is taken as singular below this fraction of its trace squared.
constexpr double singularDeterminant = 1e-12;

// A course of the track as the rows take it, worked once for every run on it: its heading for
// the rhumb line and the sine of its radians for the map's shear.
struct CourseTrig {
  RhumbHeading heading;
  double sinCourse = 0;  // sin(course / degPerRad)
};

// One rhumb line of the track back from the fix time: its distance (negative back) and its course,
// an index into the problem's courses.
struct BackRun {
  double distanceNm = 0;
  std::size_t course = 0;
};

// What one sight keeps through the iteration.
struct Observation {
  double gha = 0, dec = 0, ho = 0;  // degrees
  double runNm = 0;                 // from the sight's time to the fix time
  std::vector<BackRun> back;        // the track from the fix time back to the sight's time
  SinCosDegrees decTrig;            // of dec, taken once for every reduction
};

// A trial position and what every row reduced from it takes of its latitude, once.
struct TrialPlace {
  Position place;
  SinCosDegrees latTrig;  // Math::sincosd of place.lat, for the reductions
  double cosPhi = 1;      // cos(place.lat / degPerRad), for the map back along the track
};

TrialPlace trialAt(const Position& p) { return TrialPlace{p, sinCosDegrees(p.lat), std::cos(p.lat / degPerRad)}; }

// One sight's row of the least-squares problem at a trial position P (at the fix time).
struct Row {
  double p = 0;   // Ho - Hc, arc minutes
  double gn = 0;  // dHc / d(north of P), arc minutes per nautical mile
  double ge = 0;  // dHc / d(east of P)
};

// (sec a - sec b) / (a - b), radians, from the cosines of a and b taken before.
double secantSlope(double a, double cosA, double b, double cosB) {
  if (std::fabs(a - b) < tinyLatitudeRadians) return 1 / cosA * std::tan(a);
  return (1 / cosA - 1 / cosB) / (a - b);
}

// A longitude folded into [-180, 180]: wrap180, except that a longitude east of the date line
// that folds onto it stays 180 (E), as the fix has always written it.
double foldLongitude(double lon) {
  const double folded = wrap180(lon);
  return folded == -halfTurn && lon > 0 ? halfTurn : folded;
}

// A sight is reduced from a place off the poles only: a place at a pole has no east for the fix
// to step along (nor a DR a course from it), refused as it is by the track.
bool reducibleFrom(const Position& place) { return std::fabs(place.lat) < quarterTurn; }

Refusal unreducible(std::size_t index) {
  return refused("sight " + std::to_string(index + 1) + " cannot be reduced from the position reached");
}

// Hc and Zn of sight `index` from place, or its refusal.
Result<AltitudeAzimuth> reduceFrom(const Position& place, const Observation& o, std::size_t index) {
  if (!reducibleFrom(place)) return unreducible(index);
  return altitudeAzimuth(sinCosDegrees(place.lat), place.lon, o.gha, o.decTrig);
}

class Problem {
 public:
  Problem(std::vector<Observation> observations, std::vector<CourseTrig> courses)
      : obs_(std::move(observations)), courses_(std::move(courses)) {}

  std::size_t size() const { return obs_.size(); }

  // The row of sight i at P. The sight constrains the ship's place at its own time, P moved back
  // by the run; the azimuth there gives the slope, carried to P through the rhumb line's map
  // (north is kept; east is scaled by the ratio of the cosines and sheared by the change of
  // meridian convergence along the run).
  // Along a track of several legs the maps of its rhumb lines are composed, the last one sailed
  // back first. Each place's cosine is taken once (P's by the caller, for every row from it).
  // The solver's inner loop: rhumbDirect and the check of reduceFrom taken here without a Result
  // each, refused in the same words (runAlongRhumb's, reduceFrom's).
  Result<Row> row(std::size_t i, const TrialPlace& trial) const {
    const Observation& o = obs_[i];
    const Position& p = trial.place;
    if (o.back.empty()) {  // taken where the ship is at the fix time
      if (!reducibleFrom(p)) return unreducible(i);
      const AltitudeAzimuth r = altitudeAzimuth(trial.latTrig, p.lon, o.gha, o.decTrig);
      const double zn = r.zn / degPerRad;
      return Row{(o.ho - r.hc) * nmPerDegree, std::cos(zn), std::sin(zn)};
    }
    // The places along the track back, P first, and the cosines of their latitudes: on the stack
    // for a track of a few legs.
    constexpr std::size_t fewRuns = 4;
    std::array<Position, fewRuns + 1> nearThrough;
    std::array<double, fewRuns + 1> nearCos;
    std::vector<Position> farThrough;
    std::vector<double> farCos;
    const std::size_t runs = o.back.size();
    Position* through = nearThrough.data();
    double* cosPhi = nearCos.data();
    if (runs > fewRuns) {
      farThrough.resize(runs + 1);
      farCos.resize(runs + 1);
      through = farThrough.data();
      cosPhi = farCos.data();
    }
    through[0] = p;
    cosPhi[0] = trial.cosPhi;
    for (std::size_t k = 0; k < runs; ++k) {
      const std::optional<Position> back =
          rhumbDirect(through[k], courses_[o.back[k].course].heading, o.back[k].distanceNm);
      if (!back) return poleReached();
      through[k + 1] = *back;
      cosPhi[k + 1] = std::cos(through[k + 1].lat / degPerRad);
    }
    if (!reducibleFrom(through[runs])) return unreducible(i);
    const AltitudeAzimuth r = altitudeAzimuth(sinCosDegrees(through[runs].lat), through[runs].lon, o.gha, o.decTrig);
    const double zn = r.zn / degPerRad;
    Row row;
    row.p = (o.ho - r.hc) * nmPerDegree;
    row.gn = std::cos(zn);
    row.ge = std::sin(zn);
    for (std::size_t k = runs; k-- > 0;) {
      const BackRun& run = o.back[k];
      const double phi = through[k].lat / degPerRad, phiBack = through[k + 1].lat / degPerRad;
      const double eastScale = cosPhi[k + 1] / cosPhi[k];
      const double shear = cosPhi[k + 1] * courses_[run.course].sinCourse * (run.distanceNm / nmPerRadian) *
                           secantSlope(phi, cosPhi[k], phiBack, cosPhi[k + 1]);
      row.gn = row.gn + row.ge * shear;
      row.ge = row.ge * eastScale;
    }
    return row;
  }
  Result<Row> row(std::size_t i, const Position& p) const { return row(i, trialAt(p)); }

  const Observation& observation(std::size_t i) const { return obs_[i]; }

 private:
  std::vector<Observation> obs_;
  std::vector<CourseTrig> courses_;
};

// The normal equations of a set of rows.
struct Normal {
  double nn = 0, ne = 0, ee = 0;  // sum g g^T
  double bn = 0, be = 0;          // sum g p
  void add(const Row& r) {
    nn += r.gn * r.gn;
    ne += r.gn * r.ge;
    ee += r.ge * r.ge;
    bn += r.gn * r.p;
    be += r.ge * r.p;
  }
  double determinant() const { return nn * ee - ne * ne; }
  bool singular() const {
    const double trace = nn + ee;
    return !(determinant() > singularDeterminant * trace * trace);
  }
};

// The spread of the lines' directions: the narrowest arc of the half circle that holds them all.
double spreadOf(const std::vector<Row>& rows) {
  if (rows.size() < 2) return 0;
  std::vector<double> dirs;
  dirs.reserve(rows.size());
  for (const Row& r : rows) {
    double d = std::atan2(r.ge, r.gn) * degPerRad;
    d = std::fmod(d + fullTurn, halfTurn);
    dirs.push_back(d);
  }
  std::sort(dirs.begin(), dirs.end());
  double largestGap = dirs.front() + halfTurn - dirs.back();
  for (std::size_t i = 1; i < dirs.size(); ++i) largestGap = std::max(largestGap, dirs[i] - dirs[i - 1]);
  return halfTurn - largestGap;
}

Result<Position> stepFrom(const Position& p, double northNm, double eastNm) {
  Position q;
  q.lat = p.lat + northNm / nmPerDegree;
  q.lon = foldLongitude(p.lon + eastNm / (nmPerDegree * std::cos(p.lat / degPerRad)));
  if (!(std::fabs(q.lat) < quarterTurn) || !std::isfinite(q.lon))
    return refused("the fix runs off to a pole: the sights do not agree on a position");
  return q;
}

struct Solution {
  Position position;
  std::vector<Row> rows;  // at the position
  Normal normal;
  int iterations = 0;
  bool settled = false;
  bool singular = false;
};

// The great-circle distance between two places, nautical miles (minutes of arc; haversine, to
// about 1e-9 nm near zero). For the search's comparisons of places, where the rhumb line's
// length, a few times dearer, would say the same.
double apartNm(const Position& a, const Position& b) {
  const double dLat = (b.lat - a.lat) / degPerRad, dLon = (b.lon - a.lon) / degPerRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.lat / degPerRad) * std::cos(b.lat / degPerRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * std::asin(std::sqrt(std::min(1.0, h))) * nmPerRadian;
}

// Gauss-Newton from start. A search that comes within distinctSolutionsNm of one of `known`
// stops there, unsettled: it would end on that solution, which is had already. rowsAtStart: the
// rows of `used` at start, when the caller has them already. A search that runs off to a pole
// stops unsettled; a sight that cannot be reduced on the way refuses the fix.
Result<Solution> leastSquares(const Problem& problem, const std::vector<std::size_t>& used, Position start,
                              const std::vector<Solution>& known = {}, const std::vector<Row>* rowsAtStart = nullptr) {
  Solution s;
  s.position = start;
  s.rows.reserve(used.size());
  double lastStep = -1;
  for (;;) {
    s.normal = Normal{};
    if (rowsAtStart != nullptr && s.iterations == 0) {
      s.rows = *rowsAtStart;
      for (const Row& r : s.rows) s.normal.add(r);
    } else {
      s.rows.clear();
      const TrialPlace trial = trialAt(s.position);
      for (std::size_t i : used) {
        const Result<Row> row = problem.row(i, trial);
        if (!row) return row.why();
        s.rows.push_back(*row);
        s.normal.add(*row);
      }
    }
    if (lastStep >= 0 && lastStep < fixSettledMinutes) {
      s.settled = true;
      return s;
    }
    if (s.normal.singular()) {
      s.singular = true;
      return s;
    }
    if (s.iterations == fixMaximumIterations) return s;
    const Normal& n = s.normal;
    const double det = n.determinant();
    const double dn = (n.ee * n.bn - n.ne * n.be) / det;
    const double de = (n.nn * n.be - n.ne * n.bn) / det;
    const Result<Position> next = stepFrom(s.position, dn, de);
    if (!next) return s;  // run off to a pole: unsettled
    s.position = *next;
    lastStep = std::hypot(dn, de);
    ++s.iterations;
    for (const Solution& k : known)
      if (apartNm(k.position, s.position) < distinctSolutionsNm) return s;
  }
}

double sumOfSquares(const std::vector<Row>& rows) {
  double sum = 0;
  for (const Row& r : rows) sum += r.p * r.p;
  return sum;
}

// Unit vectors of the sphere, for the circles of equal altitude.
struct Vector3 {
  double x = 0, y = 0, z = 0;
};
Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 operator*(double k, Vector3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vector3 a) { return std::sqrt(dot(a, a)); }

Vector3 unitOf(const Position& p) {
  const double lat = p.lat / degPerRad, lon = p.lon / degPerRad;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

Position placeOf(Vector3 v) {
  return {std::atan2(v.z, std::hypot(v.x, v.y)) * degPerRad, std::atan2(v.y, v.x) * degPerRad};
}

// The ground point of a body: the pole of its circles of equal altitude.
Vector3 groundPoint(const Observation& o) { return unitOf(Position{o.dec, foldLongitude(-o.gha)}); }

// The point of the circle of equal altitude of o nearest `from`: on the great circle from the
// ground point G through `from`, at the zenith distance 90 - Ho from G. From G itself (or its
// antipode) every point of the circle is as near: the one due north of G, or south at the pole.
Position nearestOnCircle(const Observation& o, const Position& from) {
  const Vector3 g = groundPoint(o);
  const Vector3 f = unitOf(from);
  Vector3 u = f + (-dot(f, g)) * g;  // the direction from G toward `from`, square to G
  if (norm(u) < tinyLatitudeRadians) {
    u = Vector3{-g.z * g.x, -g.z * g.y, g.x * g.x + g.y * g.y};
    if (norm(u) < tinyLatitudeRadians) u = Vector3{1, 0, 0};
  }
  u = (1 / norm(u)) * u;
  const double zenithDistance = (quarterTurn - o.ho) / degPerRad;
  return placeOf(std::cos(zenithDistance) * g + std::sin(zenithDistance) * u);
}

// Where the circles of equal altitude of two sights meet, each circle where its sight was taken:
// the points x with x.G1 = sin Ho1 and x.G2 = sin Ho2, two, one (tangent) or, when the circles
// do not meet, the point between them on the great circle through both ground points.
std::vector<Position> circleCrossings(const Observation& a, const Observation& b) {
  const Vector3 g1 = groundPoint(a), g2 = groundPoint(b);
  const double c = dot(g1, g2);
  const Vector3 n = cross(g1, g2);
  const double n2 = dot(n, n);
  if (n2 < tinyLatitudeRadians) return {};  // one ground point, or opposite ones: no crossing of use
  const double h1 = std::sin(a.ho / degPerRad), h2 = std::sin(b.ho / degPerRad);
  const double k1 = (h1 - h2 * c) / n2, k2 = (h2 - h1 * c) / n2;
  const Vector3 base = k1 * g1 + k2 * g2;
  const double rest = 1 - dot(base, base);
  if (rest <= 0) return {placeOf(base)};
  const double t = std::sqrt(rest / n2);
  return {placeOf(base + t * n), placeOf(base + (-t) * n)};
}

FixPosition positionOf(const Solution& s, const std::vector<std::size_t>& used, double statedSigma,
                       const Position& drAtFix) {
  FixPosition f;
  f.position = s.position;
  f.iterations = s.iterations;
  f.used = used;
  for (const Row& r : s.rows) f.residuals.push_back(r.p);
  const std::size_t n = used.size();
  const double sse = sumOfSquares(s.rows);
  f.rmsResidualMinutes = std::sqrt(sse / static_cast<double>(n));
  f.sigmaMinutes = statedSigma;
  if (n >= 3) {
    const double scatter = std::sqrt(sse / static_cast<double>(n - 2));
    if (scatter > statedSigma) {
      f.sigmaMinutes = scatter;
      f.sigmaFromResiduals = true;
    }
  }
  const double var = f.sigmaMinutes * f.sigmaMinutes / s.normal.determinant();
  f.ellipse = ellipseFromCovariance(var * s.normal.ee, -var * s.normal.ne, var * s.normal.nn);
  f.fromDr = rhumbInverse(drAtFix, f.position);
  return f;
}

// The sight of largest standardized residual from the fix of the others, to first order: the
// deleted residual r / (1 - h) and the others' scatter from the leverage h = g^T N^-1 g.
struct WildCandidate {
  std::size_t index = 0;
  double freeLeverage = 1;  // 1 - h: the deleted residual's standard deviation is sigma / sqrt(1 - h)
};

std::optional<WildCandidate> wildCandidate(const Solution& s, const std::vector<std::size_t>& used, double sigma) {
  const std::size_t n = used.size();
  if (n < wildMinimumSights) return std::nullopt;
  const Normal& N = s.normal;
  const double det = N.determinant();
  const double sse = sumOfSquares(s.rows);
  std::optional<WildCandidate> worst;
  double worstScore = wildFactor;
  for (std::size_t k = 0; k < n; ++k) {
    const Row& r = s.rows[k];
    const double h = (r.gn * r.gn * N.ee - 2 * r.gn * r.ge * N.ne + r.ge * r.ge * N.nn) / det;
    const double free = 1 - h;
    if (free < leastFreeLeverage) continue;
    const double othersScatter =
        std::sqrt(std::max(0.0, (sse - r.p * r.p / free) / static_cast<double>(n - 3)));
    const double score = std::fabs(r.p) / (std::max(sigma, othersScatter) * std::sqrt(free));
    if (score > worstScore) {
      worstScore = score;
      worst = WildCandidate{k, free};
    }
  }
  return worst;
}

}  // namespace

// The refusals include a track or a place that reaches a pole on the way (fix/Track.h, reduceFrom).
Result<FixResult> computeFix(const FixInput& input) {
  if (input.sights.empty()) return refused("no sights to work a fix from");
  if (!(input.sigmaMinutes > 0) || !std::isfinite(input.sigmaMinutes))
    return refused("the sight error must be a positive number of minutes");

  FixResult result;
  const Track& track = input.track;
  if (input.at) {
    result.at = *input.at;
  } else {
    result.at = input.sights.front().time;
    for (const FixSight& s : input.sights)
      if (secondsBetween(result.at, s.time) > 0) result.at = s.time;
  }
  const Result<Position> drAtFix = track.at(result.at);
  if (!drAtFix) return drAtFix.why();
  result.drAtFix = *drAtFix;

  std::vector<Observation> observations;
  observations.reserve(input.sights.size());
  result.lines.reserve(input.sights.size());
  // The track's courses, each worked once for the rows of every sight run back along it.
  std::vector<CourseTrig> courses;
  std::map<double, std::size_t> courseIndex;
  for (std::size_t i = 0; i < input.sights.size(); ++i) {
    const FixSight& s = input.sights[i];
    std::vector<BackRun> back;
    for (const RhumbPiece& piece : track.pieces(result.at, s.time)) {
      auto [at, added] = courseIndex.try_emplace(piece.course, courses.size());
      if (added) courses.push_back(CourseTrig{rhumbHeading(piece.course), std::sin(piece.course / degPerRad)});
      back.push_back(BackRun{piece.distanceNm, at->second});
    }
    Observation o{s.gha, s.dec, s.ho, track.runNm(s.time, result.at), std::move(back), sinCosDegrees(s.dec)};
    FixLine line;
    const Result<Position> dr = track.at(s.time);
    if (!dr) return dr.why();
    line.dr = *dr;
    const Result<AltitudeAzimuth> fromDr = reduceFrom(line.dr, o, i);
    if (!fromDr) return fromDr.why();
    line.fromDr = Intercept{fromDr->hc, fromDr->zn, std::fabs(s.ho - fromDr->hc) * nmPerDegree, s.ho > fromDr->hc};
    line.runNm = o.runNm;
    result.lines.push_back(line);
    observations.push_back(std::move(o));
  }
  const Problem problem(std::move(observations), std::move(courses));
  std::vector<std::size_t> all(problem.size());
  std::iota(all.begin(), all.end(), 0);

  std::vector<Row> startRows;
  startRows.reserve(all.size());
  const TrialPlace atDr = trialAt(result.drAtFix);
  for (std::size_t i : all) {
    const Result<Row> row = problem.row(i, atDr);
    if (!row) return row.why();
    startRows.push_back(*row);
  }
  result.spreadDegrees = spreadOf(startRows);

  if (input.withoutDr && !(track.speedKnots() == 0))
    return refused("without a DR the sights must be taken from one place: no course and speed");
  if (input.withoutDr && problem.size() == 1) return refused("one sight gives a line of position, and without a DR no point of it");
  if (problem.size() == 1) {
    // The point of the circle nearest the DR at the sight's time, carried to the fix time.
    const Observation& o = problem.observation(0);
    const Position onCircle = nearestOnCircle(o, result.lines[0].dr);
    const Result<Position> p = track.carry(onCircle, input.sights[0].time, result.at);
    if (!p) return p.why();
    const Result<Row> r = problem.row(0, *p);
    if (!r) return r.why();
    result.status = FixStatus::singleLine;
    result.linePoint = *p;
    result.lineDirection = std::fmod(std::atan2(r->ge, r->gn) * degPerRad + quarterTurn + fullTurn, halfTurn);
    result.lines[0].residual = r->p;
    return result;
  }
  // Judged as it is shown, to a tenth of a degree: at the DR, and again at the fix found.
  const auto nearlyParallel = [](double spread) {
    return std::round(spread * spreadShownPerDegree) < nearlyParallelDegrees * spreadShownPerDegree;
  };
  if (!input.withoutDr && nearlyParallel(result.spreadDegrees)) {
    result.status = FixStatus::nearlyParallel;
    return result;
  }

  const double consistentRms =
      std::clamp(consistentSigmas * input.sigmaMinutes, consistentLeastMinutes, consistentMostMinutes);
  bool anySettled = false;
  double bestRms = std::numeric_limits<double>::infinity();
  Position bestPlace;
  const auto consistent = [&](const Solution& candidate) {
    if (!candidate.settled || candidate.singular) return false;
    anySettled = true;
    const double rms = std::sqrt(sumOfSquares(candidate.rows) / static_cast<double>(candidate.rows.size()));
    if (rms < bestRms) {
      bestRms = rms;
      bestPlace = candidate.position;
    }
    return rms <= consistentRms;
  };
  // Every consistent solution, once each: from the DR, then from the crossings of the circles.
  std::vector<Solution> found;
  const auto keep = [&](Solution candidate) {
    if (!consistent(candidate)) return;
    const bool known = std::any_of(found.begin(), found.end(), [&](const Solution& f) {
      return rhumbInverse(f.position, candidate.position).distanceNm < distinctSolutionsNm;
    });
    if (!known) found.push_back(std::move(candidate));
  };
  // Once a consistent solution is known, the search is for another only, and a crossing is worked
  // from only when one could lie about it. Any consistent solution x lies within delta = sqrt(n) rms
  // of every circle, so within L = 2 (delta + run) / sin(theta) of a crossing of any two circles
  // that cross at theta (the rhombus of their two bands of half-width delta, widened by the ship's
  // run between the two sights, which the crossing leaves out); and there each sight's residual is
  // at most delta + L (an altitude moves a minute a mile) and the run between it and the crossing's
  // sight. A crossing where a sight's residual is more than twice that bound has no solution near
  // it. A search that starts or comes within distinctSolutionsNm of a known solution stops there,
  // as it would end on it. (A known solution within L of a crossing does not explain it: another
  // may lie within L too, which is how a false fix from a far DR is told from the true one.) Until
  // one is known every crossing is worked from, so that an inconsistent log's nearest fit is as
  // found from all; two sights' crossings are both solutions, always worked from. The crossing's
  // angle and the residuals are taken on the sphere, without reducing a sight.
  const double mostResidual = std::sqrt(static_cast<double>(problem.size())) * consistentRms;
  const auto worthSearching = [&](std::size_t ia, std::size_t ib, const Position& crossing) {
    if (found.empty() || problem.size() < 3) return true;
    const Observation& a = problem.observation(ia);
    const Observation& b = problem.observation(ib);
    const Vector3 x = unitOf(crossing), ga = groundPoint(a), gb = groundPoint(b);
    const Vector3 ta = ga + (-dot(x, ga)) * x, tb = gb + (-dot(x, gb)) * x;  // toward each ground point
    const double sinCrossing = std::fabs(dot(cross(ta, tb), x)) / (norm(ta) * norm(tb));
    if (!(sinCrossing > 0)) return true;
    const double lens = 2 * (mostResidual + std::fabs(a.runNm - b.runNm)) / sinCrossing;
    for (const Solution& f : found)  // the search would start at most a's run from the crossing
      if (apartNm(f.position, crossing) + std::fabs(a.runNm) < distinctSolutionsNm) return false;
    const double farthest = 2 * (mostResidual + lens);
    for (std::size_t i = 0; i < problem.size(); ++i) {
      const Observation& o = problem.observation(i);
      const double hc = std::asin(std::clamp(dot(x, groundPoint(o)), -1.0, 1.0)) * degPerRad;
      if (std::fabs(o.ho - hc) * nmPerDegree - std::fabs(a.runNm - o.runNm) > farthest) return false;
    }
    return true;
  };
  if (!input.withoutDr) {
    Result<Solution> fromDr = leastSquares(problem, all, result.drAtFix, found, &startRows);
    if (!fromDr) return fromDr.why();
    keep(std::move(fromDr).value());
  }
  if (input.withoutDr || found.empty() || problem.size() <= crossingsAlwaysSights) {
    // From the crossings of the circles, two at a time, among a few sights spread over the log.
    std::vector<std::size_t> chosen;
    const std::size_t count = std::min(problem.size(), crossingSights);
    for (std::size_t k = 0; k < count; ++k) chosen.push_back(k * (problem.size() - 1) / (count - 1));
    for (std::size_t x = 0; x < chosen.size(); ++x) {
      for (std::size_t y = x + 1; y < chosen.size(); ++y) {
        const Observation& a = problem.observation(chosen[x]);
        for (const Position& crossing : circleCrossings(a, problem.observation(chosen[y]))) {
          if (!(std::fabs(crossing.lat) < quarterTurn) || !worthSearching(chosen[x], chosen[y], crossing)) continue;
          const Result<Position> start = track.carry(crossing, input.sights[chosen[x]].time, result.at);
          if (!start) continue;  // carried over a pole: no start from this crossing
          const auto explained = [&](const Solution& f) { return apartNm(f.position, *start) < distinctSolutionsNm; };
          if (std::any_of(found.begin(), found.end(), explained)) continue;
          Result<Solution> fromCrossing = leastSquares(problem, all, *start, found);
          if (!fromCrossing) return fromCrossing.why();
          keep(std::move(fromCrossing).value());
        }
      }
    }
  }
  if (found.empty()) {
    result.status = anySettled ? FixStatus::inconsistent : FixStatus::unsettled;
    result.bestRmsMinutes = anySettled ? bestRms : 0;
    if (anySettled) result.nearest = bestPlace;
    return result;
  }
  // The best fit is the fix unless another fits about as well: then the DR chooses, when one of
  // them lies far nearer it than the others; else there is no telling them apart.
  const auto rmsOf = [](const Solution& f) { return std::sqrt(sumOfSquares(f.rows) / static_cast<double>(f.rows.size())); };
  std::sort(found.begin(), found.end(), [&](const Solution& x, const Solution& y) { return rmsOf(x) < rmsOf(y); });
  const double rivalRms = rivalFactor * std::max(rmsOf(found.front()), input.sigmaMinutes);
  std::vector<Solution> rivals;
  for (Solution& f : found)
    if (rmsOf(f) <= rivalRms) rivals.push_back(std::move(f));
  std::size_t chosen = 0;
  if (rivals.size() > 1) {
    std::vector<double> fromDr;
    for (const Solution& f : rivals) fromDr.push_back(rhumbInverse(result.drAtFix, f.position).distanceNm);
    chosen = static_cast<std::size_t>(std::min_element(fromDr.begin(), fromDr.end()) - fromDr.begin());
    bool decided = !input.withoutDr;
    const double factor = problem.size() == 2 ? drChoosesTwoSights : drChoosesFactor;
    for (std::size_t k = 0; k < fromDr.size(); ++k)
      if (k != chosen && !(fromDr[chosen] * factor < fromDr[k])) decided = false;
    if (!decided) {
      result.status = FixStatus::ambiguous;
      for (const Solution& f : rivals) result.candidates.push_back(f.position);
      result.nearest = result.candidates.front();
      return result;
    }
  }
  Solution s = std::move(rivals[chosen]);
  result.spreadDegrees = spreadOf(s.rows);
  if (nearlyParallel(result.spreadDegrees)) {
    result.status = FixStatus::nearlyParallel;
    return result;
  }
  if (input.withoutDr) {
    // The fix is where the lines are reported from: each intercept is its residual.
    result.drAtFix = s.position;
    for (std::size_t i = 0; i < all.size(); ++i) {
      FixLine& line = result.lines[i];
      line.dr = s.position;
      const Result<AltitudeAzimuth> fromFix = reduceFrom(s.position, problem.observation(i), i);
      if (!fromFix) return fromFix.why();
      const double ho = problem.observation(i).ho;
      line.fromDr =
          Intercept{fromFix->hc, fromFix->zn, std::fabs(ho - fromFix->hc) * minutesPerDegree, ho > fromFix->hc};
    }
  }
  result.status = FixStatus::fixed;
  result.fix = positionOf(s, all, input.sigmaMinutes, result.drAtFix);
  for (std::size_t i = 0; i < all.size(); ++i) result.lines[i].residual = result.fix->residuals[i];

  if (const auto candidate = wildCandidate(s, all, input.sigmaMinutes)) {
    std::vector<std::size_t> others;
    for (std::size_t i : all)
      if (i != candidate->index) others.push_back(i);
    const Result<Solution> ofOthers = leastSquares(problem, others, s.position);
    if (!ofOthers) return ofOthers.why();
    const Solution& w = *ofOthers;
    if (w.settled && !w.singular) {
      // The screen above is to first order; the verdict is taken from the fix of the others.
      const Result<Row> ownRow = problem.row(candidate->index, w.position);
      if (!ownRow) return ownRow.why();
      const Row& own = *ownRow;
      const double othersScatter =
          std::sqrt(sumOfSquares(w.rows) / static_cast<double>(others.size() - 2));
      const double deviation = std::max(input.sigmaMinutes, othersScatter) / std::sqrt(candidate->freeLeverage);
      if (std::fabs(own.p) > wildFactor * deviation) {
        result.wildSight = candidate->index;
        result.lines[candidate->index].wild = true;
        // The fix of the others is the fix; the one with every sight is kept beside it.
        result.withAll = std::move(result.fix);
        result.fix = positionOf(w, others, input.sigmaMinutes, result.drAtFix);
        const TrialPlace atFix = trialAt(w.position);
        for (std::size_t i = 0; i < all.size(); ++i) {
          const Result<Row> row = problem.row(i, atFix);
          if (!row) return row.why();
          result.lines[i].residual = row->p;
        }
        result.wildResidual = own.p;
        result.wildDeviation = deviation;
      }
    }
  }
  return result;
}

}  // namespace tarnwell
