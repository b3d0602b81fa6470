#include "commands/AlmanacOpening.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "commands/AlmanacEvents.h"
#include "commands/SunMoonHour.h"
#include "commands/TextColumns.h"
#include "quantities/Calendar.h"
#include "quantities/DegMin.h"
#include "runtime/Ascii.h"

namespace tarnwell {

namespace {

constexpr int hoursPerGroup = 6;

CalendarDate dateOf(const UtcTime& t) { return CalendarDate{t.year, t.month, t.day}; }

// "2026 DECEMBER 23, 24, 25 (WED., THU., FRI.)"
std::string openingTitle(const std::array<DayPage, pageDays>& pages) {
  std::string days, weekdays;
  for (std::size_t d = 0; d < pageDays; ++d) {
    const CalendarDate date = dateOf(pages[d].date);
    if (d > 0) {
      days += ", ";
      weekdays += ", ";
    }
    if (d > 0 && date.month != dateOf(pages[d - 1].date).month) days += asciiUpperCase(monthName(date.month)) + " ";
    days += std::to_string(date.day);
    weekdays += asciiUpperCase(weekdayName(weekday(date)).substr(0, 3)) + ".";
  }
  const CalendarDate first = dateOf(pages[0].date);
  return std::to_string(first.year) + " " + asciiUpperCase(monthName(first.month)) + " " + days + " (" + weekdays + ")";
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string magnitudeText(double magnitude) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.1f", magnitude);
  return text;
}

// The hour column: the day's number at 0 h, the hour always.
std::string hourColumn(const DayPage& page, int hour) {
  return (hour == 0 ? twoDigits(page.date.day) : std::string("  ")) + " " + twoDigits(hour);
}

// The body of a page: each day's 24 hours in groups of six, a blank line after each group.
template <class Row>
std::vector<std::string> hourRows(const std::array<DayPage, pageDays>& pages, Row row) {
  std::vector<std::string> lines;
  for (const DayPage& page : pages) {
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      lines.push_back(row(page, hour));
      if (hour % hoursPerGroup == hoursPerGroup - 1) lines.emplace_back();
    }
  }
  return lines;
}

// Lines side by side: right[i] put at column `at` of left[i], from line `from` of left.
void besides(std::vector<std::string>& left, std::size_t from, std::size_t at, const std::vector<std::string>& right) {
  for (std::size_t i = 0; i < right.size(); ++i) {
    if (from + i >= left.size()) left.emplace_back();
    putAt(left[from + i], at, right[i]);
  }
}

std::vector<std::string> withoutTrailingBlanks(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    line = trimmedLine(line);
    line.pop_back();
  }
  return lines;
}

// Left-hand page columns.
namespace leftColumn {
constexpr std::size_t aries = 6, firstPlanet = 16, planetWidth = 19, dec = 9, stars = 93, sha = 106, starDec = 115;
}

PrintedPage leftPage(const std::array<DayPage, pageDays>& pages, const DailyEvents& events, int number) {
  namespace column = leftColumn;
  const DayPage& middle = pages[1];
  std::vector<std::string> lines{openingTitle(pages), ""};
  std::string names = "UT", heads;
  putAt(names, column::aries, "ARIES");
  putAt(heads, column::aries + 2, "GHA");
  for (std::size_t p = 0; p < planetCount; ++p) {
    const std::size_t at = column::firstPlanet + p * column::planetWidth;
    putAt(names, at, asciiUpperCase(middle.planetNames[p]) + " " + magnitudeText(events.planets[p].magnitude));
    putAt(heads, at + 2, "GHA");
    putAt(heads, at + column::dec + 2, "Dec");
  }
  putAt(names, column::stars, "STARS");
  putAt(heads, column::stars, "Name");
  putAt(heads, column::sha + 2, "SHA");
  putAt(heads, column::starDec + 2, "Dec");
  lines.push_back(names);
  lines.push_back(heads);
  lines.emplace_back();
  const std::size_t bodyStart = lines.size();
  for (std::string& row : hourRows(pages, [&](const DayPage& page, int hour) {
         const DayHour& at = page.hours[static_cast<std::size_t>(hour)];
         std::string line = hourColumn(page, hour);
         putAt(line, column::aries, hourAngleText(at.ghaAries));
         for (std::size_t p = 0; p < planetCount; ++p) {
           const std::size_t c = column::firstPlanet + p * column::planetWidth;
           putAt(line, c, hourAngleText(at.planets[p].gha));
           putAt(line, c + column::dec, declinationText(at.planets[p].dec, false));
         }
         return line;
       }))
    lines.push_back(std::move(row));
  // The stars of the middle day beside the hours.
  std::vector<std::string> stars;
  for (const BodyRow& star : middle.stars) {
    std::string line = std::string(star.body.name).substr(0, column::sha - column::stars - 1);
    putAt(line, column::sha - column::stars, hourAngleText(star.place.sha));
    putAt(line, column::starDec - column::stars, declinationText(star.place.dec, false));
    stars.push_back(line);
  }
  // The planets' SHA and passage on the middle day below the stars.
  stars.emplace_back();
  std::string planetHead = "";
  putAt(planetHead, column::sha - column::stars + 2, "SHA");
  putAt(planetHead, column::starDec - column::stars, "Mer.pass.");
  stars.push_back(planetHead);
  for (std::size_t p = 0; p < planetCount; ++p) {
    std::string line = std::string(middle.planetNames[p]);
    putAt(line, column::sha - column::stars, hourAngleText(middle.hours[starsHour].planets[p].sha));
    putAt(line, column::starDec - column::stars + 2, timeAfterDayText(middle.date, events.planets[p].meridianPassage));
    stars.push_back(line);
  }
  besides(lines, bodyStart, column::stars, stars);
  // The foot: Aries's passage, each planet's v and d, on the middle day.
  std::string foot = "Mer.pass. " + timeAfterDayText(middle.date, events.ariesPassage);
  for (std::size_t p = 0; p < planetCount; ++p) {
    const std::size_t at = column::firstPlanet + p * column::planetWidth;
    const BodyPlace& first = middle.hours.front().planets[p];
    const BodyPlace& last = middle.hours.back().planets[p];
    putAt(foot, at, "v " + minutesText(dailyMeanV(first, last)));
    putAt(foot, at + column::dec, "d " + minutesText(hourlyD(first, last) / hoursPerDay));
  }
  lines.push_back(foot);
  lines.emplace_back();
  lines.push_back(std::string(column::stars, ' ') + "Page " + std::to_string(number));
  return PrintedPage{withoutTrailingBlanks(lines)};
}

// Right-hand page columns.
namespace rightColumn {
constexpr std::size_t sunGha = 6, sunDec = 15, moonGha = 25, moonV = 34, moonDec = 39, moonD = 48, moonHp = 53,
                      events = 60, cell = 6, lat = 5;
constexpr SunMoonColumns sunMoon{sunGha, sunDec, moonGha, moonV, moonDec, moonD, moonHp};
}

std::string latText(int lat) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d %c", lat < 0 ? -lat : lat, lat < 0 ? 'S' : 'N');
  return lat == 0 ? " 0" : text;
}

bool gapBefore(int lat) { return lat == 60 || lat == 50 || lat == 30 || lat == 0 || lat == -30 || lat == -50; }

// One half of the table beside the Sun and the Moon: the morning (twilight, sunrise, moonrise) or
// the evening (sunset, twilight, moonset).
std::vector<std::string> eventsHalf(const DailyEvents& events, bool morning) {
  namespace column = rightColumn;
  std::vector<std::string> lines;
  std::string head1 = "Lat.", head2;
  const std::size_t moonAt = column::lat + 3 * column::cell + 1;
  if (morning) {
    putAt(head1, column::lat, "  Twilight   Sun-");
    putAt(head2, column::lat, "Naut. Civil  rise");
  } else {
    putAt(head1, column::lat, " Sun-   Twilight");
    putAt(head2, column::lat, " set  Civil Naut.");
  }
  putAt(head1, moonAt, morning ? "     Moonrise" : "     Moonset");
  for (std::size_t d = 0; d < pageDays; ++d) putAt(head2, moonAt + d * column::cell + 1, twoDigits(events.days[d].day));
  lines.push_back(head1);
  lines.push_back(head2);
  const UtcTime& middle = events.days[1];
  for (const LatitudeEvents& row : events.latitudes) {
    if (gapBefore(row.lat)) lines.emplace_back();
    std::string line = latText(row.lat);
    const EventCell* cells[3];
    if (morning) {
      cells[0] = &row.nauticalDawn, cells[1] = &row.civilDawn, cells[2] = &row.sunrise;
    } else {
      cells[0] = &row.sunset, cells[1] = &row.civilDusk, cells[2] = &row.nauticalDusk;
    }
    const bool isTwilight[3] = {morning, true, !morning};  // which columns are a twilight's
    for (std::size_t c = 0; c < 3; ++c) putAt(line, column::lat + c * column::cell, eventCellText(*cells[c], middle, isTwilight[c]));
    for (std::size_t d = 0; d < pageDays; ++d) {
      const EventCell& cell = morning ? row.moonrise[d] : row.moonset[d];
      putAt(line, moonAt + d * column::cell, eventCellText(cell, events.days[d], false));
    }
    lines.push_back(line);
  }
  return lines;
}

PrintedPage rightPage(const std::array<DayPage, pageDays>& pages, const DailyEvents& events, int number) {
  namespace column = rightColumn;
  std::vector<std::string> lines{openingTitle(pages), ""};
  std::string names = "UT", heads;
  putAt(names, column::sunGha + 6, "SUN");
  putAt(names, column::moonGha + 14, "MOON");
  putAt(heads, column::sunGha + 2, "GHA");
  putAt(heads, column::sunDec + 2, "Dec");
  putAt(heads, column::moonGha + 2, "GHA");
  putAt(heads, column::moonV + 2, "v");
  putAt(heads, column::moonDec + 2, "Dec");
  putAt(heads, column::moonD + 2, "d");
  putAt(heads, column::moonHp + 1, "HP");
  lines.push_back(names);
  lines.push_back(heads);
  lines.emplace_back();
  const std::size_t bodyStart = lines.size();
  for (std::string& row : hourRows(pages, [&](const DayPage& page, int hour) {
         const DayHour& at = page.hours[static_cast<std::size_t>(hour)];
         const DayHour& next = page.hours[static_cast<std::size_t>(hour) + 1];
         std::string line = hourColumn(page, hour);
         putSunMoonHour(line, column::sunMoon, at, next);
         return line;
       }))
    lines.push_back(std::move(row));
  std::vector<std::string> table = eventsHalf(events, true);
  table.emplace_back();
  for (const std::string& line : eventsHalf(events, false)) table.push_back(line);
  besides(lines, bodyStart - 3, column::events, table);
  // The Sun's SD and d and the Moon's SD on the middle day, then the Sun and the Moon day by day.
  const DayPage& middle = pages[1];
  std::string foot;
  putAt(foot, column::sunGha, "SD " + minutesText(middle.hours[starsHour].sun.sd * minutesPerDegree));
  putAt(foot, column::sunDec, "d " +
                                  minutesText(hourlyD(middle.hours.front().sun, middle.hours.back().sun) / hoursPerDay));
  putAt(foot, column::moonGha, "SD");
  for (std::size_t d = 0; d < pageDays; ++d)
    putAt(foot, column::moonGha + 3 + d * 6, minutesText(pages[d].hours[starsHour].moon.sd * minutesPerDegree));
  lines.push_back(foot);
  lines.emplace_back();
  lines.push_back("Day       SUN                        MOON");
  lines.push_back("     Eqn. of time   Mer.     Mer. pass.     Age  Phase");
  lines.push_back("     00h    12h     pass.    Upper  Lower");
  for (std::size_t d = 0; d < pageDays; ++d) {
    const UtcTime& day = events.days[d];
    std::string line = twoDigits(day.day);
    putAt(line, 4, eqtOfTimeText(events.sun[d].eqtOfTime00));
    putAt(line, 11, eqtOfTimeText(events.sun[d].eqtOfTime12));
    putAt(line, 19, timeAfterDayText(day, events.sun[d].meridianPassage));
    const MoonDay& moon = events.moon[d];
    putAt(line, 28, moon.upperPassage ? timeAfterDayText(day, *moon.upperPassage) : std::string(" ----"));
    putAt(line, 35, moon.lowerPassage ? timeAfterDayText(day, *moon.lowerPassage) : std::string(" ----"));
    char age[32];
    std::snprintf(age, sizeof age, "%2ldd  %3ld%%", std::lround(moon.ageDays), std::lround(moon.illuminated * 100));
    putAt(line, 43, age);
    lines.push_back(line);
  }
  lines.emplace_back();
  lines.push_back("UT; the table's times UT at Greenwich, the local mean time at any longitude. ** above the horizon");
  lines.push_back("all day, -- below it all day, //// twilight all night; from 24:00 the next day's. Eqn. of time +:");
  lines.push_back("the Sun passes before 12h.");
  lines.emplace_back();
  lines.push_back(std::string(column::events, ' ') + "Page " + std::to_string(number));
  return PrintedPage{withoutTrailingBlanks(lines)};
}

}  // namespace

std::array<PrintedPage, 2> openingPages(const std::array<DayPage, pageDays>& pages, const DailyEvents& events,
                                        int firstPageNumber) {
  return {leftPage(pages, events, firstPageNumber), rightPage(pages, events, firstPageNumber + 1)};
}

}  // namespace tarnwell
