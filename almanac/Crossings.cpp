#include "almanac/Crossings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwell {

namespace {

constexpr int largestRefinements = 200;   // a safeguard; the bracket halves at least every 3 steps
constexpr int goldenSectionSteps = 40;    // shrinks the interval by 0.618^40, 4e-9 of a step
constexpr double inverseGolden = 0.6180339887498949;

bool negative(double value) { return value < 0; }

// The zero of f in [a, b] where f(a) and f(b) lie on different sides of zero.
double refine(const std::function<double(double)>& f, double a, double fa, double b, double fb, double tolerance) {
  int side = 0;  // which end was kept last time: the Illinois step halves its value when kept twice
  for (int i = 0; i < largestRefinements && b - a > tolerance; ++i) {
    double t = (a * fb - b * fa) / (fb - fa);
    // Keep the new point strictly inside, and fall back to halving when the secant stalls.
    if (!(t > a && t < b)) t = 0.5 * (a + b);
    const double ft = f(t);
    if (ft == 0) return t;
    if (negative(ft) == negative(fa)) {
      a = t;
      fa = ft;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = t;
      fb = ft;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
    if (i % 3 == 2) {  // a bisection every third step bounds the worst case
      const double m = 0.5 * (a + b), fm = f(m);
      if (fm == 0) return m;
      if (negative(fm) == negative(fa)) {
        a = m;
        fa = fm;
      } else {
        b = m;
        fb = fm;
      }
      side = 0;
    }
  }
  return 0.5 * (a + b);
}

// The extremum of f in [a, b] (a maximum when `maximum`), by golden-section search.
std::pair<double, double> extremum(const std::function<double(double)>& f, double a, double b, bool maximum) {
  const double sense = maximum ? 1.0 : -1.0;
  double x1 = b - inverseGolden * (b - a), x2 = a + inverseGolden * (b - a);
  double f1 = sense * f(x1), f2 = sense * f(x2);
  for (int i = 0; i < goldenSectionSteps; ++i) {
    if (f1 > f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - inverseGolden * (b - a);
      f1 = sense * f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + inverseGolden * (b - a);
      f2 = sense * f(x2);
    }
  }
  return f1 > f2 ? std::make_pair(x1, sense * f1) : std::make_pair(x2, sense * f2);
}

}  // namespace

std::vector<double> sampleTimes(double from, double to, double step) {
  std::vector<double> ts;
  const long count = std::max(1L, static_cast<long>(std::ceil((to - from) / step)));
  for (long i = 0; i <= count; ++i) ts.push_back(i == count ? to : from + static_cast<double>(i) * step);
  return ts;
}

std::vector<Crossing> findCrossings(const std::function<double(double)>& f, double from, double to, double step,
                                    double tolerance) {
  const std::vector<double> ts = sampleTimes(from, to, step);
  std::vector<double> fs;
  fs.reserve(ts.size());
  for (const double t : ts) fs.push_back(f(t));
  return findCrossings(f, ts, fs, tolerance);
}

std::vector<Crossing> findCrossings(const std::function<double(double)>& f, const std::vector<double>& ts,
                                    const std::vector<double>& fs, double tolerance) {
  std::vector<Crossing> found;
  auto add = [&](double a, double fa, double b, double fb) {
    if (negative(fa) == negative(fb)) return;
    found.push_back({refine(f, a, fa, b, fb, tolerance), negative(fa)});
  };
  for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
    const bool sameSide = negative(fs[i]) == negative(fs[i + 1]);
    if (!sameSide) {
      add(ts[i], fs[i], ts[i + 1], fs[i + 1]);
      continue;
    }
    // Sample i + 1 stands out from both neighbours on the same side: the extremum near it may
    // reach across zero. (Only the interval before it is searched here; the one after it is
    // searched from the next sample when that one stands out, or not at all.)
    if (i + 2 >= ts.size() || negative(fs[i + 2]) != negative(fs[i + 1])) continue;
    const double before = fs[i + 1] - fs[i], after = fs[i + 2] - fs[i + 1];
    if (before * after > 0) continue;
    const bool maximum = before > 0 || after < 0;
    // The extremum lies beyond the sample that stands out, further from zero than it: a maximum
    // of samples above zero, or a minimum of samples below, crosses nothing and is not searched.
    if (maximum != negative(fs[i + 1])) continue;
    const auto [te, fe] = extremum(f, ts[i], ts[i + 2], maximum);
    if (negative(fe) == negative(fs[i + 1])) continue;
    // Two zeros around te, both within [ts[i], ts[i + 2]]: the pair between samples i and i + 2.
    add(ts[i], fs[i], te, fe);
    add(te, fe, ts[i + 2], fs[i + 2]);
    ++i;  // the interval i + 1 .. i + 2 is covered by the second zero
  }
  return found;
}

}  // namespace tarnwell
