#pragma once

namespace tarnwell {

// One sight as signed decimal degrees: north, east and above the horizon positive.
struct Sight {
  double lat = 0;  // DR latitude
  double dec = 0;  // declination
  double ho = 0;   // observed altitude
  double gha = 0;  // Greenwich hour angle
  double lon = 0;  // DR longitude
};

}  // namespace tarnwell
