#include "commands/AlmanacRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

constexpr std::size_t nameWidth = 15;   // "Rigil Kentaurus"

// The columns of a row (two blanks apart), each value right-aligned to its end; a row ends where its
// last value does.
constexpr std::size_t numberEnd = 2, nameStart = 3, ghaEnd = 28, decEnd = 39, shaEnd = 49, sdEnd = 55, hpEnd = 61;

void putRight(std::string& line, std::size_t end, const std::string& value) {
  const std::size_t start = end - value.size();
  if (line.size() < end) line.resize(end, ' ');
  line.replace(start, value.size(), value);
}

}  // namespace

std::string dut1Text(double dut1Seconds) {
  // Truncated to the millisecond, so that a DUT1 under 0.9 s never shows as 0.9 (0.89999 is
  // +0.899); through microseconds first, so that 0.35 is not 0.349.
  constexpr double microsecondsPerSecond = 1e6;
  constexpr long long microsecondsPerMillisecond = 1000, millisecondsPerSecond = 1000;
  const long long micro = std::llround(dut1Seconds * microsecondsPerSecond);
  long long milli = micro / microsecondsPerMillisecond;
  const long long largest = std::llround(largestDut1Seconds * microsecondsPerSecond) / microsecondsPerMillisecond - 1;
  if (std::fabs(dut1Seconds) < largestDut1Seconds) milli = std::clamp(milli, -largest, largest);
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", micro < 0 && milli != 0 ? "-" : "+", std::llabs(milli) / millisecondsPerSecond,
                std::llabs(milli) % millisecondsPerSecond);
  std::string shown = text;
  while (shown.back() == '0' && shown[shown.size() - 2] != '.') shown.pop_back();
  return "UT1 - UTC " + shown + " s";
}

bool showsDec(const Body& body) { return body.kind != BodyKind::aries; }
bool showsSha(const Body& body) { return body.kind == BodyKind::star || body.kind == BodyKind::planet; }
bool showsSd(const Body& body) { return body.kind == BodyKind::sun || body.kind == BodyKind::moon; }
bool showsHp(const Body& body) {
  constexpr int mars = 1;  // the planets with a parallax worth correcting for: Venus (0) and Mars (1)
  return showsSd(body) || (body.kind == BodyKind::planet && body.index <= mars);
}
bool showsDistance(const Body& body) { return body.kind != BodyKind::aries && body.kind != BodyKind::star; }

Result<AlmanacListing> almanacListing(const UtcTime& time, double dut1Seconds, const std::vector<Body>& bodies) {
  const Result<AlmanacInstant> instant = AlmanacInstant::at(time, dut1Seconds);
  if (!instant) return instant.why();
  AlmanacListing listing{time, dut1Seconds, instant->deltaTSource(), {}};
  listing.rows.reserve(bodies.size());
  for (const Body& body : bodies) listing.rows.push_back({body, instant->place(body)});
  return listing;
}

std::string deltaTNote(DeltaTSource source) {
  switch (source) {
    case DeltaTSource::table: return "";
    case DeltaTSource::historicalModel: return "Note: Delta T modelled from historical values (before 1960)\n";
    case DeltaTSource::predicted: return "Note: Delta T predicted (beyond the leap-second table)\n";
  }
  return "";
}

std::string deltaTSourceName(DeltaTSource source) {
  switch (source) {
    case DeltaTSource::table: return "table";
    case DeltaTSource::historicalModel: return "modelled";
    case DeltaTSource::predicted: return "predicted";
  }
  return "";
}

std::string utcTimeText(const UtcTime& time) { return dateTimeText(time) + " UTC"; }

std::string almanacRowsText(const AlmanacListing& listing) {
  std::string text = "Almanac for " + utcTimeText(listing.time) + ", " + dut1Text(listing.dut1Seconds) + "\n";
  text += deltaTNote(listing.deltaTSource);
  std::string heading = "No  Body";
  putRight(heading, ghaEnd, "GHA");
  putRight(heading, decEnd, "Dec");
  putRight(heading, shaEnd, "SHA");
  putRight(heading, sdEnd, "SD");
  putRight(heading, hpEnd, "HP");
  text += "\n" + heading + "\n";
  for (const BodyRow& row : listing.rows) {
    std::string line;
    if (row.body.almanacNumber > 0) putRight(line, numberEnd, std::to_string(row.body.almanacNumber));
    line.resize(nameStart, ' ');
    line += std::string(row.body.name).substr(0, nameWidth);
    const BodyPlace& place = row.place;
    putRight(line, ghaEnd, hourAngleText(place.gha));
    if (showsDec(row.body)) putRight(line, decEnd, declinationText(place.dec));
    if (showsSha(row.body)) putRight(line, shaEnd, hourAngleText(place.sha));
    if (showsSd(row.body)) putRight(line, sdEnd, minutesText(place.sd * minutesPerDegree));
    if (showsHp(row.body)) putRight(line, hpEnd, minutesText(place.hp * minutesPerDegree));
    text += line + "\n";
  }
  return text;
}

std::string almanacRowsJson(const AlmanacListing& listing) {
  nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
  for (const BodyRow& row : listing.rows) {
    nlohmann::ordered_json entry;
    entry["name"] = std::string(row.body.name);
    entry["kind"] = bodyKindName(row.body.kind);
    if (row.body.almanacNumber > 0) entry["number"] = row.body.almanacNumber;
    entry["gha"] = row.place.gha;
    if (showsDec(row.body)) entry["dec"] = row.place.dec;
    if (showsSha(row.body)) entry["sha"] = row.place.sha;
    if (showsSd(row.body)) entry["sd"] = row.place.sd;
    if (showsHp(row.body)) entry["hp"] = row.place.hp;
    if (showsDistance(row.body)) entry["distanceAu"] = row.place.distanceAu;
    bodies.push_back(std::move(entry));
  }
  nlohmann::ordered_json document;
  document["time"] = isoTimeText(listing.time);
  document["dut1Seconds"] = listing.dut1Seconds;
  document["timeScaleExtrapolated"] = listing.deltaTSource != DeltaTSource::table;
  document["deltaTSource"] = deltaTSourceName(listing.deltaTSource);
  document["bodies"] = std::move(bodies);
  return document.dump(2) + "\n";
}

}  // namespace tarnwell
