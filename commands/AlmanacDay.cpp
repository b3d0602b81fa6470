#include "commands/AlmanacDay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "almanac/TimeScales.h"
#include "commands/AlmanacEvents.h"
#include "commands/AlmanacRows.h"
#include "commands/SunMoonHour.h"
#include "commands/TextColumns.h"
#include "quantities/Calendar.h"
#include "quantities/DegMin.h"
#include "quantities/Angles.h"
#include "runtime/Ascii.h"

namespace tarnwell {

namespace {

constexpr int hoursPerGroup = 6;
constexpr std::size_t pageWidth = 79;  // a line of 80 would wrap early on some terminals



std::string hourText(int hour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", hour);
  return text;
}

std::string titleLine(const DayPage& page, std::string_view section) {
  char text[96];
  std::snprintf(text, sizeof text, "%d %s %d, %s (UT)", page.date.year, std::string(monthName(page.date.month)).c_str(),
                page.date.day, std::string(weekdayName(weekday(CalendarDate{page.date.year, page.date.month, page.date.day}))).c_str());
  std::string line = text;
  putAt(line, pageWidth - section.size(), std::string(section));
  return trimmedLine(line);
}

// The rule between two sections, a blank line either side.
std::string ruleBetweenSections() {
  std::string rule(1, '\n');
  rule.append(pageWidth, '-');
  return rule += "\n\n";
}

std::string footNote(const DayPage& page) { return dut1Text(page.dut1Seconds) + "\n"; }

// The Sun, the Moon and Aries, each value at its column.
namespace sunMoonColumn {
constexpr std::size_t hour = 1, aries = 6, sunGha = 18, sunDec = 28, moonGha = 40, moonV = 50, moonDec = 56,
                      moonD = 66, moonHp = 72;
constexpr std::size_t headingIndent = 2;  // "GHA" and "Dec" over the degrees of their values
constexpr SunMoonColumns sunMoon{sunGha, sunDec, moonGha, moonV, moonDec, moonD, moonHp};
}  // namespace sunMoonColumn

std::string sunMoonSection(const DayPage& page) {
  namespace column = sunMoonColumn;
  std::string text = titleLine(page, "SUN, MOON, ARIES") + "\n";
  std::string names, heads;
  putAt(names, column::hour, "UT");
  putAt(names, column::aries, "ARIES");
  putAt(names, column::sunGha, "SUN");
  putAt(names, column::moonGha, "MOON");
  for (const std::size_t at : {column::aries, column::sunGha, column::moonGha}) putAt(heads, at + column::headingIndent, "GHA");
  for (const std::size_t at : {column::sunDec, column::moonDec}) putAt(heads, at + column::headingIndent, "Dec");
  putAt(heads, column::moonV + 3, "v");
  putAt(heads, column::moonD + 3, "d");
  putAt(heads, column::moonHp + 2, "HP");
  text += trimmedLine(names) + trimmedLine(heads);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    if (hour % hoursPerGroup == 0) text += "\n";
    const DayHour& at = page.hours[static_cast<std::size_t>(hour)];
    const DayHour& next = page.hours[static_cast<std::size_t>(hour) + 1];
    std::string line;
    putAt(line, column::hour, hourText(hour));
    putAt(line, column::aries, hourAngleText(at.ghaAries));
    putSunMoonHour(line, column::sunMoon, at, next);
    text += trimmedLine(line);
  }
  const DayHour& noon = page.hours[starsHour];
  const BodyPlace& sunFirst = page.hours.front().sun;
  const BodyPlace& sunLast = page.hours.back().sun;
  std::string foot;
  putAt(foot, column::sunGha, "SD " + minutesText(noon.sun.sd * minutesPerDegree));
  putAt(foot, column::sunDec, "d " + minutesText(hourlyD(sunFirst, sunLast) / hoursPerDay));
  putAt(foot, column::moonGha, "SD " + minutesText(noon.moon.sd * minutesPerDegree));
  return text + "\n" + trimmedLine(foot);
}

// The planets. Columns: UT 1, then each planet from 5 + 19 * i: GHA, a blank, Dec.
std::string planetSection(const DayPage& page) {
  constexpr std::size_t firstColumn = 5, groupWidth = 19, decOffset = 9;
  std::string text = titleLine(page, "PLANETS") + "\n";
  std::string names, heads;
  putAt(names, 1, "UT");
  for (std::size_t p = 0; p < planetCount; ++p) {
    const std::size_t column = firstColumn + groupWidth * p;
    putAt(names, column, asciiUpperCase(page.planetNames[p]));
    putAt(heads, column + 2, "GHA");
    putAt(heads, column + decOffset + 2, "Dec");
  }
  text += trimmedLine(names) + trimmedLine(heads);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    if (hour % hoursPerGroup == 0) text += "\n";
    const DayHour& at = page.hours[static_cast<std::size_t>(hour)];
    std::string line;
    putAt(line, 1, hourText(hour));
    for (std::size_t p = 0; p < planetCount; ++p) {
      const std::size_t column = firstColumn + groupWidth * p;
      putAt(line, column, hourAngleText(at.planets[p].gha));
      putAt(line, column + decOffset, declinationText(at.planets[p].dec, false));
    }
    text += trimmedLine(line);
  }
  std::string foot;
  for (std::size_t p = 0; p < planetCount; ++p) {
    const BodyPlace& first = page.hours.front().planets[p];
    const BodyPlace& last = page.hours.back().planets[p];
    const std::size_t column = firstColumn + groupWidth * p;
    putAt(foot, column, "v " + minutesText(dailyMeanV(first, last)));
    putAt(foot, column + decOffset, "d " + minutesText(hourlyD(first, last) / hoursPerDay));
  }
  return text + "\n" + trimmedLine(foot);
}

// The stars in two columns, read down: number, name, SHA, Dec. Columns 0 and 41.
std::string starSection(const DayPage& page) {
  constexpr std::size_t secondColumn = 41, nameOffset = 3, shaOffset = 19, decOffset = 29;
  std::string text = titleLine(page, "STARS AT " + hourText(starsHour) + " h") + "\n";
  std::string heads;
  for (const std::size_t column : {std::size_t{0}, secondColumn}) {
    putAt(heads, column, "No");
    putAt(heads, column + nameOffset, "Name");
    putAt(heads, column + shaOffset + 2, "SHA");
    putAt(heads, column + decOffset + 2, "Dec");
  }
  text += trimmedLine(heads) + "\n";
  const std::size_t rows = (page.stars.size() + 1) / 2;
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t half = 0; half < 2; ++half) {
      const std::size_t i = r + half * rows;
      if (i >= page.stars.size()) break;
      const BodyRow& star = page.stars[i];
      const std::size_t column = half * secondColumn;
      if (star.body.almanacNumber > 0) {
        const std::string number = std::to_string(star.body.almanacNumber);
        putAt(line, column + 2 - number.size(), number);
      }
      putAt(line, column + nameOffset, std::string(star.body.name).substr(0, shaOffset - nameOffset - 1));
      putAt(line, column + shaOffset, hourAngleText(star.place.sha));
      putAt(line, column + decOffset, declinationText(star.place.dec, false));
    }
    text += trimmedLine(line);
  }
  return text;
}

nlohmann::ordered_json placeJson(const BodyPlace& place, bool withSdAndHp) {
  nlohmann::ordered_json entry;
  entry["gha"] = place.gha;
  entry["dec"] = place.dec;
  if (withSdAndHp) {
    entry["sd"] = place.sd;
    entry["hp"] = place.hp;
  }
  return entry;
}


}  // namespace

std::string dayPageText(const DayPage& page) {
  const std::string rule = ruleBetweenSections();
  const std::string source = deltaTNote(page.deltaTSource);
  const std::string note = source.empty() ? "" : source + "\n";
  return note + sunMoonSection(page) + rule + planetSection(page) + rule + starSection(page) + "\n" + footNote(page);
}

namespace {

std::string eventsSection(const DayPage& middle, const DailyEvents& events) {
  std::string text = titleLine(middle, "TWILIGHT, SUNRISE, MOONRISE");
  text += "\n";
  text += dailyEventsText(events);
  return text;
}

}  // namespace

std::string dayPageText(const DayPage& page, const DailyEvents& events) {
  const std::string rule = ruleBetweenSections();
  std::string text = deltaTNote(page.deltaTSource);
  if (!text.empty()) text += "\n";
  for (const std::string& part : {sunMoonSection(page), rule, planetSection(page), rule, starSection(page), rule,
                                  eventsSection(page, events), std::string("\n"), footNote(page)})
    text += part;
  return text;
}

std::string threeDayPageText(const std::array<DayPage, pageDays>& pages, const DailyEvents& events) {
  const std::string rule = ruleBetweenSections();
  DeltaTSource source = DeltaTSource::table;
  for (const DayPage& page : pages)
    if (page.deltaTSource != DeltaTSource::table) source = page.deltaTSource;
  std::string text = deltaTNote(source);
  if (!text.empty()) text += "\n";
  for (const DayPage& page : pages) text += sunMoonSection(page) += rule;
  for (const DayPage& page : pages) text += planetSection(page) += rule;
  for (const std::string& part : {starSection(pages[1]), rule, eventsSection(pages[1], events), std::string("\n"),
                                  footNote(pages[1])})
    text += part;
  return text;
}

namespace {

nlohmann::ordered_json dayPageObject(const DayPage& page) {
  nlohmann::ordered_json hours = nlohmann::ordered_json::array();
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const DayHour& at = page.hours[static_cast<std::size_t>(hour)];
    nlohmann::ordered_json entry;
    entry["hour"] = hour;
    entry["aries"] = {{"gha", at.ghaAries}};
    entry["sun"] = placeJson(at.sun, true);
    entry["moon"] = placeJson(at.moon, true);
    // The hour's v and d, in minutes, as the text prints them beside the Moon.
    const DayHour& next = page.hours[static_cast<std::size_t>(hour) + 1];
    entry["moon"]["v"] = moonHourlyV(at.moon, next.moon);
    entry["moon"]["d"] = hourlyD(at.moon, next.moon);
    for (std::size_t p = 0; p < planetCount; ++p) entry[asciiLowerCase(page.planetNames[p])] = placeJson(at.planets[p], false);
    hours.push_back(std::move(entry));
  }
  nlohmann::ordered_json stars = nlohmann::ordered_json::array();
  for (const BodyRow& star : page.stars) {
    nlohmann::ordered_json entry;
    entry["name"] = std::string(star.body.name);
    if (star.body.almanacNumber > 0) entry["number"] = star.body.almanacNumber;
    entry["sha"] = star.place.sha;
    entry["dec"] = star.place.dec;
    stars.push_back(std::move(entry));
  }
  nlohmann::ordered_json document;
  document["date"] = isoDateText({page.date.year, page.date.month, page.date.day});
  document["dut1Seconds"] = page.dut1Seconds;
  document["timeScaleExtrapolated"] = page.deltaTSource != DeltaTSource::table;
  document["deltaTSource"] = deltaTSourceName(page.deltaTSource);
  document["hours"] = std::move(hours);
  // The day's v and d, in minutes, as the text prints them under the Sun and the planets: the
  // mean hourly gain of GHA beyond 15 degrees and the mean hourly change of Dec, 0 h to 24 h.
  nlohmann::ordered_json differences;
  differences["sun"] = {{"d", hourlyD(page.hours.front().sun, page.hours.back().sun) / hoursPerDay}};
  for (std::size_t p = 0; p < planetCount; ++p) {
    const BodyPlace& first = page.hours.front().planets[p];
    const BodyPlace& last = page.hours.back().planets[p];
    differences[asciiLowerCase(page.planetNames[p])] = {{"v", dailyMeanV(first, last)},
                                                        {"d", hourlyD(first, last) / hoursPerDay}};
  }
  document["differences"] = std::move(differences);
  document["starsHour"] = starsHour;
  document["stars"] = std::move(stars);
  return document;
}

}  // namespace

std::string dayPageJson(const DayPage& page) { return dayPageObject(page).dump(2) + "\n"; }

std::string dayPageJson(const DayPage& page, const DailyEvents& events) {
  nlohmann::ordered_json document = dayPageObject(page);
  document["events"] = dailyEventsJson(events);
  return document.dump(2) + "\n";
}

std::string threeDayPageJson(const std::array<DayPage, pageDays>& pages, const DailyEvents& events) {
  nlohmann::ordered_json document;
  document["days"] = nlohmann::ordered_json::array();
  for (const DayPage& page : pages) document["days"].push_back(dayPageObject(page));
  document["events"] = dailyEventsJson(events);
  return document.dump(2) + "\n";
}

}  // namespace tarnwell
