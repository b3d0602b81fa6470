#include "commands/AlmanacEvents.h"

#include <cmath>
#include <cstdio>

#include "commands/AlmanacRows.h"
#include "commands/TextColumns.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "runtime/Ascii.h"

namespace tarnwell {

namespace {

using Kind = EventCell::Kind;
constexpr std::size_t cellWidth = 6;   // "06:31 "
constexpr std::size_t latWidth = 5;    // "72 N "

// The almanac's signs in plain ASCII (explained under the table).
constexpr const char* aboveSign = "**";     // the body above the horizon all day
constexpr const char* belowSign = "--";     // below it all day
constexpr const char* allNightSign = "////";  // twilight all night


// Minutes after 0 h of `day` of the time, rounded.
long minutesAfter(const UtcTime& day, const UtcTime& time) {
  return std::lround(secondsBetween(day, time) / secondsPerMinute);
}

std::string hoursAndMinutes(long minutes) {
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / minutesPerHour, minutes % minutesPerHour);
  return text;
}

}  // namespace

std::string eventCellText(const EventCell& cell, const UtcTime& day, bool twilight) {
  switch (cell.kind) {
    case Kind::time:
    case Kind::nextDay: return hoursAndMinutes(minutesAfter(day, cell.time));
    case Kind::allDayAbove: return twilight ? std::string(" ") + allNightSign : std::string("  ") + aboveSign;
    case Kind::allDayBelow: return std::string("  ") + belowSign;
  }
  return "";
}

std::string timeAfterDayText(const UtcTime& day, const UtcTime& time) { return hoursAndMinutes(minutesAfter(day, time)); }

namespace {

std::string latText(int lat) {
  char text[48];
  std::snprintf(text, sizeof text, "%2d %c", std::abs(lat), lat < 0 ? 'S' : 'N');
  return lat == 0 ? " 0  " : text;
}

std::string dayNumber(const UtcTime& day) {
  char text[48];
  std::snprintf(text, sizeof text, "%2d", day.day);
  return text;
}

}  // namespace

std::string eqtOfTimeText(double seconds) {
  const long whole = std::lround(std::fabs(seconds));
  char text[48];
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", seconds < 0 ? '-' : '+', whole / 60, whole % 60);
  return text;
}

namespace {

std::string dateIso(const UtcTime& day) { return isoDateText({day.year, day.month, day.day}); }

nlohmann::ordered_json cellJson(const EventCell& cell) {
  if (cell.kind == Kind::time) return secondIso(cell.time);
  return nullptr;
}

}  // namespace

std::string minuteText(const UtcTime& time) {
  const UtcTime day{time.year, time.month, time.day, 0, 0, 0};
  return hoursAndMinutes(minutesAfter(day, time));
}

std::string secondIso(const UtcTime& time) { return isoTimeText(time, 0); }

std::string dailyEventsText(const DailyEvents& events) {
  const UtcTime& middle = events.days[1];
  // Columns: the latitude, six of the Sun, three moonrises, three moonsets.
  const std::size_t sunStart = latWidth, moonriseStart = sunStart + 6 * cellWidth + 1,
                    moonsetStart = moonriseStart + 3 * cellWidth + 1;
  std::string text;
  std::string head1, head2, head3;
  putAt(head1, sunStart, "  Twilight");
  putAt(head1, sunStart + 2 * cellWidth, "Sun-  Sun-");
  putAt(head1, sunStart + 4 * cellWidth, "  Twilight");
  putAt(head1, moonriseStart, "    Moonrise");
  putAt(head1, moonsetStart, "    Moonset");
  putAt(head2, 0, "Lat.");
  putAt(head2, sunStart, "Naut. Civil rise  set   Civil Naut.");
  for (std::size_t d = 0; d < pageDays; ++d) {
    putAt(head2, moonriseStart + d * cellWidth + 1, dayNumber(events.days[d]));
    putAt(head2, moonsetStart + d * cellWidth + 1, dayNumber(events.days[d]));
  }
  putAt(head3, sunStart, "(day " + std::to_string(middle.day) + ")");
  text += trimmedLine(head1) + trimmedLine(head2) + trimmedLine(head3);
  for (std::size_t i = 0; i < events.latitudes.size(); ++i) {
    const LatitudeEvents& row = events.latitudes[i];
    // A blank line where the almanac leaves a gap: before 60 N, 50 N, 30 N, 0, 30 S and 50 S.
    if (row.lat == 60 || row.lat == 50 || row.lat == 30 || row.lat == 0 || row.lat == -30 || row.lat == -50) text += "\n";
    std::string line = latText(row.lat);
    const EventCell* sun[] = {&row.nauticalDawn, &row.civilDawn, &row.sunrise,
                              &row.sunset,       &row.civilDusk, &row.nauticalDusk};
    const bool twilight[] = {true, true, false, false, true, true};
    for (std::size_t c = 0; c < 6; ++c) putAt(line, sunStart + c * cellWidth, eventCellText(*sun[c], middle, twilight[c]));
    for (std::size_t d = 0; d < pageDays; ++d) {
      putAt(line, moonriseStart + d * cellWidth, eventCellText(row.moonrise[d], events.days[d], false));
      putAt(line, moonsetStart + d * cellWidth, eventCellText(row.moonset[d], events.days[d], false));
    }
    text += trimmedLine(line);
  }
  text += "\n";
  text += std::string("Times are UT at the Greenwich meridian: the local mean time of the event at any\n"
                      "longitude (add the longitude west, subtract it east, for UT).\n") +
          "  " + aboveSign + "   the Sun or Moon above the horizon all day (the almanac's open square)\n" +
          "  " + belowSign + "   below it all day (the almanac's black bar)\n" +
          "  " + allNightSign + " twilight all night (the almanac's hatching)\n" +
          "  24:00 and later: the day has no moonrise (moonset); the next day's, plus 24h\n";
  // The Sun and the Moon day by day.
  text += "\n";
  std::string sunHead1, sunHead2;
  putAt(sunHead1, 0, "Day       SUN                          MOON");
  putAt(sunHead2, 0, "     Eqn. of time   Mer.     Mer. pass.     Age  Phase");
  std::string sunHead3 = "     00h    12h     pass.    Upper  Lower";
  text += trimmedLine(sunHead1) + trimmedLine(sunHead2) + trimmedLine(sunHead3);
  for (std::size_t d = 0; d < pageDays; ++d) {
    const UtcTime& day = events.days[d];
    const SunDay& sun = events.sun[d];
    const MoonDay& moon = events.moon[d];
    std::string line = dayNumber(day);
    putAt(line, 4, eqtOfTimeText(sun.eqtOfTime00));
    putAt(line, 11, eqtOfTimeText(sun.eqtOfTime12));
    putAt(line, 19, hoursAndMinutes(minutesAfter(day, sun.meridianPassage)));
    putAt(line, 28, moon.upperPassage ? hoursAndMinutes(minutesAfter(day, *moon.upperPassage)) : std::string(" ----"));
    putAt(line, 35, moon.lowerPassage ? hoursAndMinutes(minutesAfter(day, *moon.lowerPassage)) : std::string(" ----"));
    char age[48], phase[48];
    std::snprintf(age, sizeof age, "%2ldd", std::lround(moon.ageDays));
    std::snprintf(phase, sizeof phase, "%3ld%%", std::lround(moon.illuminated * 100));
    putAt(line, 43, age);
    putAt(line, 48, phase);
    text += trimmedLine(line);
  }
  text += "Eqn. of time: + when the Sun passes the meridian before 12h (the almanac leaves\n"
          "the sign out and shades the other values). Age and phase at 12h. ---- no\n"
          "passage that day.\n";

  // The planets and Aries on the middle day.
  text += "\n";
  std::string names = "Day " + dayNumber(middle), passes = "Mer. pass.", magnitudes = "Mag.";
  putAt(names, 12, "ARIES");
  putAt(passes, 12, hoursAndMinutes(minutesAfter(middle, events.ariesPassage)));
  for (std::size_t p = 0; p < events.planets.size(); ++p) {
    const std::size_t column = 20 + p * 10;
    putAt(names, column, asciiUpperCase(events.planets[p].body.name));
    putAt(passes, column, hoursAndMinutes(minutesAfter(middle, events.planets[p].meridianPassage)));
    char magnitude[48];
    std::snprintf(magnitude, sizeof magnitude, "%+.1f", events.planets[p].magnitude);
    putAt(magnitudes, column, magnitude);
  }
  return text + trimmedLine(names) + trimmedLine(passes) + trimmedLine(magnitudes);
}

nlohmann::ordered_json dailyEventsJson(const DailyEvents& events) {
  nlohmann::ordered_json out;
  out["days"] = nlohmann::ordered_json::array();
  for (const UtcTime& day : events.days) out["days"].push_back(dateIso(day));
  nlohmann::ordered_json latitudes = nlohmann::ordered_json::array();
  for (const LatitudeEvents& row : events.latitudes) {
    nlohmann::ordered_json entry;
    entry["lat"] = row.lat;
    entry["nauticalTwilight"] = cellJson(row.nauticalDawn);
    entry["civilTwilight"] = cellJson(row.civilDawn);
    entry["sunrise"] = cellJson(row.sunrise);
    entry["sunset"] = cellJson(row.sunset);
    entry["civilTwilightEnd"] = cellJson(row.civilDusk);
    entry["nauticalTwilightEnd"] = cellJson(row.nauticalDusk);
    entry["moonrise"] = nlohmann::ordered_json::array();
    entry["moonset"] = nlohmann::ordered_json::array();
    for (std::size_t d = 0; d < pageDays; ++d) {
      entry["moonrise"].push_back(cellJson(row.moonrise[d]));
      entry["moonset"].push_back(cellJson(row.moonset[d]));
    }
    entry["sunAlwaysUp"] = row.sunrise.kind == Kind::allDayAbove;
    entry["sunAlwaysDown"] = row.sunrise.kind == Kind::allDayBelow;
    entry["civilTwilightAllNight"] = row.civilDawn.kind == Kind::allDayAbove;
    entry["nauticalTwilightAllNight"] = row.nauticalDawn.kind == Kind::allDayAbove;
    entry["moonAlwaysUp"] = nlohmann::ordered_json::array();
    entry["moonAlwaysDown"] = nlohmann::ordered_json::array();
    for (std::size_t d = 0; d < pageDays; ++d) {
      entry["moonAlwaysUp"].push_back(row.moonrise[d].kind == Kind::allDayAbove);
      entry["moonAlwaysDown"].push_back(row.moonrise[d].kind == Kind::allDayBelow);
    }
    latitudes.push_back(std::move(entry));
  }
  out["latitudes"] = std::move(latitudes);
  const SunDay& sun = events.sun[1];
  const MoonDay& moon = events.moon[1];
  out["sun"] = {{"eqtOfTime00", sun.eqtOfTime00}, {"eqtOfTime12", sun.eqtOfTime12},
                {"meridianPassage", secondIso(sun.meridianPassage)}};
  nlohmann::ordered_json moonJson;
  moonJson["upperPassage"] = moon.upperPassage ? nlohmann::ordered_json(secondIso(*moon.upperPassage)) : nullptr;
  moonJson["lowerPassage"] = moon.lowerPassage ? nlohmann::ordered_json(secondIso(*moon.lowerPassage)) : nullptr;
  moonJson["ageDays"] = moon.ageDays;
  moonJson["illuminated"] = moon.illuminated;
  out["moon"] = std::move(moonJson);
  nlohmann::ordered_json planets = nlohmann::ordered_json::array();
  for (const PlanetDay& p : events.planets) {
    nlohmann::ordered_json entry;
    entry["name"] = std::string(p.body.name);
    entry["meridianPassage"] = secondIso(p.meridianPassage);
    entry["magnitude"] = p.magnitude;
    planets.push_back(std::move(entry));
  }
  out["planets"] = std::move(planets);
  out["ariesPassage"] = secondIso(events.ariesPassage);
  return out;
}

const char* skyEventKindName(SkyEventKind kind) {
  switch (kind) {
    case SkyEventKind::sunrise: return "sunrise";
    case SkyEventKind::sunset: return "sunset";
    case SkyEventKind::civilDawn: return "civilDawn";
    case SkyEventKind::civilDusk: return "civilDusk";
    case SkyEventKind::nauticalDawn: return "nauticalDawn";
    case SkyEventKind::nauticalDusk: return "nauticalDusk";
    case SkyEventKind::astronomicalDawn: return "astronomicalDawn";
    case SkyEventKind::astronomicalDusk: return "astronomicalDusk";
    case SkyEventKind::moonrise: return "moonrise";
    case SkyEventKind::moonset: return "moonset";
    case SkyEventKind::upperPassage: return "meridianPassage";
    case SkyEventKind::lowerPassage: return "lowerPassage";
  }
  return "";
}

namespace {

const char* eventWords(SkyEventKind kind) {
  switch (kind) {
    case SkyEventKind::sunrise: return "Sunrise";
    case SkyEventKind::sunset: return "Sunset";
    case SkyEventKind::civilDawn: return "Civil twilight begins";
    case SkyEventKind::civilDusk: return "Civil twilight ends";
    case SkyEventKind::nauticalDawn: return "Nautical twilight begins";
    case SkyEventKind::nauticalDusk: return "Nautical twilight ends";
    case SkyEventKind::astronomicalDawn: return "Astronomical twilight begins";
    case SkyEventKind::astronomicalDusk: return "Astronomical twilight ends";
    case SkyEventKind::moonrise: return "Moonrise";
    case SkyEventKind::moonset: return "Moonset";
    case SkyEventKind::upperPassage: return "Meridian passage";
    case SkyEventKind::lowerPassage: return "Lower meridian passage";
  }
  return "";
}

std::string zoneText(int zone) {
  if (zone == 0) return "UT";
  char text[48];
  std::snprintf(text, sizeof text, "UT%+d", zone);
  return text;
}

nlohmann::ordered_json positionJson(const Position& p) { return {{"lat", p.lat}, {"lon", p.lon}}; }

}  // namespace

std::string eventsListingText(const EventsListing& listing) {
  std::string text = "Events of " + dateIso(listing.date) + " (zone time " + zoneText(listing.zone) + ") at " +
                     positionText(listing.start) + "\n";
  if (listing.course && listing.speed) {
    char track[96];
    std::snprintf(track, sizeof track, "from 00:00 ZT on course %s at %.1f knots: each event where the ship is then\n",
                  wholeBearingText(*listing.course).c_str(), *listing.speed);
    text += track;
  }
  text += "\n";
  std::string head;
  putAt(head, 0, "Event");
  putAt(head, 30, "Body");
  putAt(head, 37, "   UT");
  putAt(head, 44, "   ZT");
  putAt(head, 51, " Zn");
  if (listing.course) putAt(head, 56, "Position");
  text += trimmedLine(head);
  if (listing.events.empty()) text += "(none: the Sun and the Moon neither rise, set nor pass the meridian)\n";
  for (const SkyEvent& e : listing.events) {
    std::string line;
    putAt(line, 0, eventWords(e.kind));
    putAt(line, 30, std::string(e.body.name));
    putAt(line, 37, minuteText(e.time));
    const UtcTime zoneTime = addSeconds(e.time, listing.zone * secondsPerHour);
    putAt(line, 44, minuteText(zoneTime));
    putAt(line, 51, wholeBearingText(e.azimuth));
    if (listing.course) putAt(line, 56, positionText(e.position));
    text += trimmedLine(line);
  }
  if (listing.sunAlwaysUp) text += "The Sun stays above the horizon all day.\n";
  if (listing.sunAlwaysDown) text += "The Sun stays below the horizon all day.\n";
  if (listing.moonAlwaysUp) text += "The Moon stays above the horizon all day.\n";
  if (listing.moonAlwaysDown) text += "The Moon stays below the horizon all day.\n";
  text += "\nUT and zone time rounded to the minute; Zn the true azimuth of the body.\n"
          "Sunrise and sunset: the upper limb on the horizon (34' of refraction);\n"
          "twilight: the Sun's centre 6, 12 and 18 degrees below; moonrise and moonset\n"
          "with the Moon's parallax and semi-diameter.\n";
  return text;
}

std::string eventsListingJson(const EventsListing& listing) {
  nlohmann::ordered_json out;
  out["position"] = positionJson(listing.start);
  out["date"] = dateIso(listing.date);
  out["zone"] = listing.zone;
  if (listing.course && listing.speed) {
    out["course"] = *listing.course;
    out["speed"] = *listing.speed;
  }
  out["sunAlwaysUp"] = listing.sunAlwaysUp;
  out["sunAlwaysDown"] = listing.sunAlwaysDown;
  out["moonAlwaysUp"] = listing.moonAlwaysUp;
  out["moonAlwaysDown"] = listing.moonAlwaysDown;
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const SkyEvent& e : listing.events) {
    nlohmann::ordered_json entry;
    entry["kind"] = skyEventKindName(e.kind);
    entry["body"] = std::string(e.body.name);
    entry["time"] = secondIso(e.time);
    entry["zoneTime"] = minuteText(addSeconds(e.time, listing.zone * secondsPerHour));
    entry["azimuth"] = e.azimuth;
    entry["position"] = positionJson(e.position);
    events.push_back(std::move(entry));
  }
  out["events"] = std::move(events);
  return out.dump(2) + "\n";
}

}  // namespace tarnwell
