// The answers of one prompt group turned into one signed quantity of the sight, in decimal
// degrees: the magnitude |degrees + minutes / 60|, then the sign from the group's hemisphere or
// sign text. Texts compare whole and case-sensitive; any text not named here counts as north,
// east or above the horizon.
#pragma once

#include <string>

namespace tarnwell {

// Latitude and declination: "n" is stored as "N", then "s" as "S"; negative for exactly "S".
double northSouthAngle(double degrees, double minutes, std::string& hemisphere);

// Longitude: "w" is stored as "W", then "e" as "E"; negative for exactly "W".
double eastWestAngle(double degrees, double minutes, std::string& hemisphere);

// Observed altitude: negative for exactly "-"; the sign text is never changed.
double altitudeAngle(double degrees, double minutes, const std::string& sign);

// Greenwich hour angle: never negative.
double hourAngle(double degrees, double minutes);

}  // namespace tarnwell
