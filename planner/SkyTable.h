// The sky at one instant from the ship's position: every body with its computed altitude Hc,
// its azimuth Zn, the sextant altitude Hs to preset, its magnitude and how fast it climbs or
// sinks.
//
// Hc and Zn come from the almanac's places (AlmanacInstant, the same as the fix's) reduced by the
// fix's own altitude-azimuth function (fix/AltitudeAzimuth.h), so a body's Hc and Zn here are
// those the fix works with at the same place and time. Hs is Hc carried back through the
// altitude corrections (hsFromHo: standard refraction at 10 C and 1010 hPa, the dip of the height
// of eye, and for the Sun and the Moon their lower limb, semi-diameter and parallax): set on the
// sextant, the body sits on the horizon. The rate is dHc/dt at the instant, in minutes of arc per
// minute of time (positive while the body climbs): the derivative of the altitude formula with the
// rates of the body's GHA and declination and of the ship's latitude and longitude along its track,
// each taken over two minutes centred on the instant (smooth quantities, so within 1e-5'/min).
#pragma once

#include <optional>
#include <vector>

#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/Track.h"
#include "planner/PlanRefusal.h"
#include "runtime/Result.h"

namespace tarnwell {

// The altitudes a navigator likes to shoot between, degrees: above the worst of the refraction,
// below where the azimuth turns fast and the sextant is awkward to swing.
inline constexpr double defaultLowestAltitude = 15;
inline constexpr double defaultHighestAltitude = 70;

struct AltitudeLimits {
  double lowest = defaultLowestAltitude;    // degrees, [0, 90]
  double highest = defaultHighestAltitude;  // degrees, [lowest, 90]
  bool contain(double altitude) const { return altitude >= lowest && altitude <= highest; }
};

struct SkySettings {
  double heightOfEyeMetres = 0;  // [0, 2000]
  AltitudeLimits limits;
  double dut1Seconds = 0;        // UT1 - UTC, |dut1| < 0.9
};

struct SkyBody {
  Body body;
  double hc = 0;         // degrees
  double zn = 0;         // degrees true, [0, 360)
  double hs = 0;         // degrees: the sextant altitude to preset (the lower limb of the Sun and Moon)
  Limb limb = Limb::centre;
  double magnitude = 0;  // visual magnitude
  double rate = 0;       // minutes of arc of altitude per minute of time, positive rising
  bool withinLimits = false;  // hc within the altitude limits
};

struct SkyTable {
  UtcTime time;
  Position position;             // the ship at that time
  std::vector<SkyBody> bodies; // above the sea horizon (a preset Hs of 0 or more), by Zn
};

// The sky from the ship (the track at time). Every body but Aries whose preset Hs is 0 or more is
// listed, those outside the limits marked rather than left out. Refused for a time outside the
// almanac's years (the time's part) and a track that would run through a pole then (the track's).
Result<SkyTable, PlanRefusal> skyTable(const Track& track, const UtcTime& time, const SkySettings& settings);

}  // namespace tarnwell
