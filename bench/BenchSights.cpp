#include "bench/BenchSights.h"

#include <cstdio>

namespace tarnwell::bench {

namespace {

// splitmix64: a fixed sequence from a fixed seed.
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Minutes 0.0 to 59.9.
  double minutes() { return below(600) / 10.0; }

 private:
  std::uint64_t state_;
};

double signedDegrees(double degrees, double minutes, bool negative) {
  const double magnitude = degrees + minutes / 60;
  return negative ? -magnitude : magnitude;
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

std::vector<BenchSight> benchSights(std::size_t count) {
  Sequence seq(0x5EEDF00Dull);
  std::vector<BenchSight> sights;
  sights.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    BenchSight s;
    SightEntry& e = s.entry;
    e.latDeg = seq.below(70);
    e.latMin = seq.minutes();
    e.latSign = seq.below(2) ? "N" : "S";
    e.decDeg = seq.below(28);
    e.decMin = seq.minutes();
    e.decSign = seq.below(2) ? "N" : "S";
    e.hoDeg = 5 + seq.below(80);
    e.hoMin = seq.minutes();
    e.hoSign = "+";
    e.ghaDeg = seq.below(360);
    e.ghaMin = seq.minutes();
    e.lonDeg = seq.below(180);
    e.lonMin = seq.minutes();
    e.lonSign = seq.below(2) ? "W" : "E";
    s.sight.lat = signedDegrees(e.latDeg, e.latMin, e.latSign == "S");
    s.sight.dec = signedDegrees(e.decDeg, e.decMin, e.decSign == "S");
    s.sight.ho = signedDegrees(e.hoDeg, e.hoMin, false);
    s.sight.gha = signedDegrees(e.ghaDeg, e.ghaMin, false);
    s.sight.lon = signedDegrees(e.lonDeg, e.lonMin, e.lonSign == "W");
    sights.push_back(std::move(s));
  }
  return sights;
}

std::vector<std::string> answerLines(const SightEntry& e) {
  return {numberText(e.latDeg), numberText(e.latMin), e.latSign,
          numberText(e.decDeg), numberText(e.decMin), e.decSign,
          numberText(e.hoDeg),  numberText(e.hoMin),  e.hoSign,
          numberText(e.ghaDeg), numberText(e.ghaMin),
          numberText(e.lonDeg), numberText(e.lonMin), e.lonSign};
}

}  // namespace tarnwell::bench
