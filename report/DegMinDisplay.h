#pragma once

namespace tarnwell {

class Console;

// Writes value as sign, whole degrees (width 2 or 3), the degree sign, minutes to a tenth and an
// apostrophe, e.g. " 30°00.0'"; the cursor stays behind the apostrophe.
void showDegMin(Console& console, double value, int degreesWidth);

}  // namespace tarnwell
