// Writes a sight log of N sights for the `fix` command's whole-process figures.
//
// tarnwell_fixlog N [SPREAD] > log.csv: the evening three-star fix of examples/three-star-fix.csv
// (Altair, Spica, Dubhe at 23:10:25 UTC on 17 July 2018) over and over, each altitude spread up to
// SPREAD degrees either way in even steps (0.3 leaves no position that fits every sight, so the
// fix searches from the circles' crossings too; 0.03 gives a fix from the DR); then
//   tarnwell fix log.csv --dr "32 23.5N 055 44.3W" --ie "0.4 on" --height 3.1m [--json]
//
// tarnwell_fixlog N under-way > log.csv: a log as a ship under way keeps it: a sight every
// underWaySpacingSeconds from 14 March 2026 00:00 UTC (N = 100,000 spans three days), the ship on
// a steady course and speed, the body of each sight the next in turn of those between 15 and 75
// degrees up (the Sun, the Moon, Venus and Jupiter by day; the Moon, the planets and the 57 stars
// by night), Hs made from the true altitude by the corrections in reverse and a reading error
// spread evenly over +-0.5'. The log's first lines give the fix's settings, from a DR some ten
// miles off (# --dr ..., --dr-time, --course, --speed, --height): `tarnwell fix log.csv` fixes it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "almanac/AlmanacSampler.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/Track.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/DegMin.h"
#include "quantities/UtcTime.h"

namespace {

int threeStars(long count, double spreadDegrees) {
  struct Star {
    const char* name;
    double hsDegrees;
  };
  constexpr Star stars[] = {{"Altair", 21 + 29.3 / 60}, {"Spica", 40 + 1.1 / 60}, {"Dubhe", 41 + 33.4 / 60}};
  constexpr long steps = 601;  // the spread in even steps (of 0.001 degree for 0.3)
  std::fputs("time,body,limb,hs\n", stdout);
  for (long i = 0; i < count; ++i) {
    const Star& star = stars[i % 3];
    const double offset = spreadDegrees * (2.0 * static_cast<double>((i / 3) % steps) / (steps - 1) - 1);
    std::printf("2018-07-17T23:10:25Z,%s,,%.4f\n", star.name, star.hsDegrees + offset);
  }
  return 0;
}

constexpr double underWaySpacingSeconds = 2.6;
constexpr double underWayCourse = 100;      // degrees true: south of east, so a long log stays off the poles
constexpr double underWaySpeedKnots = 12;
constexpr double lowestDegrees = 15, highestDegrees = 75;
constexpr double readingErrorMinutes = 0.5;
constexpr double heightOfEyeMetres = 3;

int underWay(long count) {
  using namespace tarnwell;
  const UtcTime start{2026, 3, 14, 0, 0, 0};
  const Position shipAtStart{20, -40};
  const Track truth(shipAtStart, start, underWayCourse, underWaySpeedKnots);
  std::vector<UtcTime> times;
  times.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) times.push_back(addSeconds(start, static_cast<double>(i) * underWaySpacingSeconds));
  AlmanacSampler almanac(times);
  std::vector<Body> byDay, byNight;
  Body sun;
  for (const Body& b : allBodies()) {
    if (b.kind == BodyKind::aries) continue;
    if (b.kind == BodyKind::sun) sun = b;
    const bool dayBody = b.kind == BodyKind::sun || b.kind == BodyKind::moon ||
                         (b.kind == BodyKind::planet && (b.name == "Venus" || b.name == "Jupiter"));
    if (dayBody) byDay.push_back(b);
    if (b.kind != BodyKind::sun) byNight.push_back(b);
  }
  ObservingConditions conditions;
  conditions.heightOfEyeMetres = heightOfEyeMetres;
  std::uint64_t seed = 0x2545F4914F6CDD1Dull;
  const auto uniform = [&seed] {  // [0, 1), a fixed 64-bit linear congruential sequence
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  const Position dr{shipAtStart.lat + 0.15, shipAtStart.lon - 0.1};
  std::printf("# --dr \"%s %s\"\n# --dr-time \"%s\"\n# --course \"%.0f\"\n# --speed \"%.0f\"\n# --height \"%.0fm\"\n",
              latitudeText(dr.lat).c_str(), longitudeText(dr.lon).c_str(), isoTimeText(start).c_str(), underWayCourse,
              underWaySpeedKnots, heightOfEyeMetres);
  std::fputs("time,body,limb,hs\n", stdout);
  std::size_t turn = 0;
  long written = 0;
  for (const UtcTime& t : times) {
    const Position ship = truth.at(t).value();
    const BodyPlace sunPlace = almanac.place(sun, t).value();
    const bool day = altitudeAzimuth(ship, sunPlace.gha, sunPlace.dec).hc > 0;
    const std::vector<Body>& bodies = day ? byDay : byNight;
    for (std::size_t tried = 0; tried < bodies.size(); ++tried) {
      const Body& body = bodies[turn++ % bodies.size()];
      const BodyPlace p = almanac.place(body, t).value();
      const double ho = altitudeAzimuth(ship, p.gha, p.dec).hc;
      if (ho < lowestDegrees || ho > highestDegrees) continue;
      const bool disc = body.kind == BodyKind::sun || body.kind == BodyKind::moon;
      const Result<double> hs = hsFromHo(ho, disc ? Limb::lower : Limb::centre, BodyAppearance{body.kind, p.sd, p.hp}, conditions);
      if (!hs) continue;
      const double read = *hs + (2 * uniform() - 1) * readingErrorMinutes / 60;
      std::printf("%s,%s,%s,%.5f\n", isoTimeText(t).c_str(), std::string(body.name).c_str(), disc ? "LL" : "", read);
      ++written;
      break;
    }
  }
  std::fprintf(stderr, "%ld sights\n", written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  if (count >= 1 && argc > 2 && std::strcmp(argv[2], "under-way") == 0) return underWay(count);
  const double spreadDegrees = argc > 2 ? std::strtod(argv[2], nullptr) : 0.3;
  if (count < 1 || !(spreadDegrees >= 0)) {
    std::fprintf(stderr, "usage: tarnwell_fixlog N [SPREAD | under-way] (N >= 1, SPREAD >= 0 degrees)\n");
    return 2;
  }
  return threeStars(count, spreadDegrees);
}
