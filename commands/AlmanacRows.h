// The almanac at one instant as the command shows it: one row a body, as text in 80 columns or as
// JSON with decimal degrees. The places are computed first (almanacListing), then formatted, so
// that the formatting can be driven with places of its own.
#pragma once

#include <string>
#include <vector>

#include "almanac/Almanac.h"

namespace tarnwell {

struct AlmanacListing {
  UtcTime time;
  double dut1Seconds = 0;     // UT1 - UTC, seconds
  DeltaTSource deltaTSource = DeltaTSource::table;  // the time scale is extrapolated unless table
  std::vector<BodyRow> rows;  // in the order asked
};

// The line saying where Delta T came from when not from the table, with its line end:
// "Note: Delta T modelled from historical values (before 1960)\n", "Note: Delta T predicted
// (beyond the leap-second table)\n"; empty from the table.
std::string deltaTNote(DeltaTSource source);

// The JSON's name of the source: "table", "modelled", "predicted".
std::string deltaTSourceName(DeltaTSource source);

// Which of a place's values the almanac gives for the body: SHA for the stars and planets, SD for
// the Sun and the Moon, HP for the Sun, the Moon, Venus and Mars, the distance for all but Aries
// and the stars; Aries has only its GHA.
bool showsDec(const Body& body);
bool showsSha(const Body& body);
bool showsSd(const Body& body);
bool showsHp(const Body& body);
bool showsDistance(const Body& body);

// The places of bodies at time (UTC), UT1 = UTC + dut1Seconds; refused as AlmanacInstant::at is.
Result<AlmanacListing> almanacListing(const UtcTime& time, double dut1Seconds, const std::vector<Body>& bodies);

// "2026-12-24 18:30:05 UTC": dateTimeText (quantities/UtcTime.h), the seconds rounded to the
// millisecond, "18:30:05.250".
std::string utcTimeText(const UtcTime& time);

// "UT1 - UTC +0.0 s", "UT1 - UTC -0.35 s": to the millisecond, without trailing zeros.
std::string dut1Text(double dut1Seconds);

// The listing as text: a title line with the time and DUT1, a note when the time scale is
// extrapolated, a heading and one row a body: number (stars), name, GHA, Dec, SHA, SD, HP, the
// angles in degrees and minutes to 0.1', SD and HP in minutes. At most 61 columns.
std::string almanacRowsText(const AlmanacListing& listing);

// The listing as one JSON object: {"time", "dut1Seconds", "timeScaleExtrapolated" (Delta T not
// from the table), "deltaTSource" ("table", "modelled", "predicted"), "bodies": [...]},
// each body with "name", "kind", "number" (stars with one), and those of "gha", "dec", "sha", "sd",
// "hp" (decimal degrees) and "distanceAu" that apply.
std::string almanacRowsJson(const AlmanacListing& listing);

}  // namespace tarnwell
