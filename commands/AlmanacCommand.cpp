// tarnwell almanac TIME [BODY...] | --day DATE: the almanac at an instant, one row a body, or the
// daily page; --json for either as JSON with decimal degrees.
#include <CLI/CLI.hpp>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/TimeScales.h"
#include "quantities/UtcTime.h"
#include "almanac/DailyEvents.h"
#include "almanac/SkyEvents.h"
#include "commands/AlmanacDay.h"
#include "commands/AlmanacEvents.h"
#include "commands/AlmanacOpening.h"
#include "commands/AlmanacRows.h"
#include "quantities/UtcTime.h"
#include "commands/Command.h"
#include "commands/CommandNames.h"
#include "commands/Dut1Option.h"
#include "commands/OptionProblems.h"
#include "commands/OptionValue.h"
#include "quantities/Angles.h"
#include "plot/Drawings.h"
#include "plot/PrintedPages.h"
#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"
#include "quantities/DegMin.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {

constexpr std::size_t longestBodyNameWords = 3;  // "Kaus Australis", "Rigil Kentaurus", ...

struct AlmanacOptions {
  std::string time;
  std::vector<std::string> bodies;
  std::string day;
  std::string days;
  std::string dut1;
  bool json = false;
  bool events = false;
  std::string at, date, course, speed, zone;
  std::string pdf, from, to, paper;
  std::set<std::string> given;  // the long names of the options given
  bool isGiven(const std::string& name) const { return given.contains(name); }
};

constexpr int largestZone = 14, smallestZone = -12;  // the zone times in use, UTC-12 to UTC+14

// Why the command stops: a refusal of its input (status 2), or a file that cannot be made (1).
struct Stop {
  std::string message;
  int status = exitCommandBadInput;
};

Stop badInput(Refusal why) { return Stop{std::move(why.message), exitCommandBadInput}; }

// The time: the first word, or the first two when the date and the time of day were given apart
// ("2026-12-24 18:30Z" unquoted), and how many words it took.
struct TakenTime {
  UtcTime time;
  std::size_t words = 1;
};

Result<TakenTime> takeTime(const std::vector<std::string>& words, const std::function<UtcTime()>& clock) {
  // "now": the clock's instant, to the second.
  if (asciiLowerCase(words[0]) == "now") return TakenTime{clock(), 1};
  const Result<UtcTime> parsed = parseUtcTime(words[0]);
  if (!parsed && words.size() > 1) {
    if (const Result<UtcTime> joined = parseUtcTime(words[0] + " " + words[1])) return TakenTime{*joined, 2};
  }
  if (!parsed) return parsed.why();
  return TakenTime{*parsed, 1};
}

// The bodies named by the words from first on: each word is a name or a star's number, and a
// name of several words may be given quoted ("Rigil Kentaurus") or as separate words.
Result<std::vector<Body>> takeBodies(const std::vector<std::string>& words, std::size_t first) {
  std::vector<Body> bodies;
  for (std::size_t at = first; at < words.size();) {
    std::size_t taken = 0;
    for (std::size_t count = std::min(longestBodyNameWords, words.size() - at); count >= 1 && taken == 0; --count) {
      std::string name = words[at];
      for (std::size_t i = 1; i < count; ++i) name += " " + words[at + i];
      if (const Result<Body> body = findBody(name)) {
        bodies.push_back(*body);
        taken = count;
      }
    }
    // The word that starts no name, whichever of the longer names tried was refused.
    if (taken == 0) return refused("unknown body: '" + words[at] + "'");
    at += taken;
  }
  if (bodies.empty()) return allBodies();
  return bodies;
}

// The value of an option given, without the blanks around it; an empty one is refused
// (commands/OptionValue.h).
Result<std::string> optionValue(const std::string& option, const std::string& text) {
  if (Checked given = checkNotEmpty(option, text); !given) return std::move(given).why();
  return std::string(trimmedValue(text));
}

// A date within the almanac's years, or the refusal naming the option.
Result<UtcTime> takeDate(const std::string& option, const std::string& text) {
  const Result<std::string> value = optionValue(option, text);
  if (!value) return value.why();
  const Result<CalendarDate> date = parseCalendarDate(*value);
  if (!date) return refused(option + ": " + date.why().message);
  if (date->year < almanacFirstYear || date->year > almanacLastYear)
    return refused(option + ": " + *value + " is outside the almanac's years 1800-2200");
  return UtcTime{date->year, date->month, date->day, 0, 0, 0};
}

// A plain decimal number within [low, high] (what: "a course in degrees from 0 to 360"), or the
// refusal naming the option.
Result<double> takeNumber(const std::string& option, const std::string& text, double low, double high, const char* what) {
  const Result<std::string> value = optionValue(option, text);
  if (!value) return value.why();
  const Result<double> parsed = parseDecimalNumber(*value, what);
  if (!parsed) return refused(option + ": " + parsed.why().message);
  if (*parsed < low || *parsed > high) return refused(option + ": '" + std::string(trimmedValue(text)) + "' is not " + what);
  return *parsed;
}

// The right-hand side for the three days about `middle`; none on the almanac's first and last
// days, which lack a day on one side.
std::optional<DailyEvents> eventsAbout(const UtcTime& middle, double dut1Seconds) {
  const UtcTime before = startOfDay(middle, -1), after = startOfDay(middle, 1);
  if (before.year < almanacFirstYear || after.year > almanacLastYear) return std::nullopt;
  return computeDailyEvents(middle, dut1Seconds);
}

Result<std::string> dailyPage(const AlmanacOptions& options, double dut1Seconds, const std::function<UtcTime()>& clock) {
  const Result<std::string> dayText = optionValue("--day", options.day);
  if (!dayText) return dayText.why();
  // "today": the clock's UTC date.
  const bool today = asciiLowerCase(*dayText) == "today";
  const UtcTime now = today ? clock() : UtcTime{};
  const Result<CalendarDate> day =
      today ? Result<CalendarDate>(CalendarDate{now.year, now.month, now.day}) : parseCalendarDate(*dayText);
  if (!day) return refused("--day: " + day.why().message);
  const UtcTime date{day->year, day->month, day->day, 0, 0, 0};  // the almanac refuses it when out of range
  int days = 1;
  if (options.isGiven("--days")) {
    const Result<std::string> value = optionValue("--days", options.days);
    if (!value) return value.why();
    if (*value != "1" && *value != "3") return refused("--days: 1 or 3, not '" + *value + "'");
    days = *value == "3" ? pageDays : 1;
  }
  if (days == 1) {
    const Result<DayPage> page = computeDayPage(date, dut1Seconds);
    if (!page) return page.why();
    const std::optional<DailyEvents> events = eventsAbout(date, dut1Seconds);
    if (!events) return options.json ? dayPageJson(*page) : dayPageText(*page);
    return options.json ? dayPageJson(*page, *events) : dayPageText(*page, *events);
  }
  std::array<DayPage, pageDays> pages;
  for (int d = 0; d < pageDays; ++d) {
    Result<DayPage> page = computeDayPage(startOfDay(date, d), dut1Seconds);
    if (!page) return page.why();
    pages[static_cast<std::size_t>(d)] = std::move(page).value();
  }
  const UtcTime middle = startOfDay(date, 1);
  const std::optional<DailyEvents> events = eventsAbout(middle, dut1Seconds);
  if (!events) return refused("--days 3: the three days must lie within the almanac's years 1800-2200");
  return options.json ? threeDayPageJson(pages, *events) : threeDayPageText(pages, *events);
}

// The day's events at --at, or along the track from it when --course and --speed are given: the
// zone day of --date, 00:00 to 24:00 zone time, the DR at --at at its start.
Result<std::string> dayEvents(const AlmanacOptions& options, double dut1Seconds) {
  if (!options.isGiven("--at")) return refused("--events needs --at POSITION (e.g. --at \"32 45.0N 015 30.0W\")");
  if (!options.isGiven("--date")) return refused("--events needs --date DATE (YYYY-MM-DD)");
  const Result<std::string> atText = optionValue("--at", options.at);
  if (!atText) return atText.why();
  const Result<Position> at = parsePosition(*atText);
  if (!at) return refused("--at: " + at.why().message);
  EventsListing listing;
  listing.start = *at;
  const Result<UtcTime> date = takeDate("--date", options.date);
  if (!date) return date.why();
  listing.date = *date;
  if (options.isGiven("--course") != options.isGiven("--speed"))
    return refused(options.isGiven("--course") ? "--course needs --speed" : "--speed needs --course");
  if (options.isGiven("--course")) {
    const Result<double> course = takeNumber("--course", options.course, 0, fullTurn, "a course in degrees from 0 to 360");
    if (!course) return course.why();
    const Result<double> speed = takeNumber("--speed", options.speed, 0, largestSpeedKnots, "a speed in knots from 0 to 999");
    if (!speed) return speed.why();
    listing.course = *course;
    listing.speed = *speed;
  }
  listing.zone = static_cast<int>(std::lround(listing.start.lon / 15));
  if (options.isGiven("--zone")) {
    const Result<double> zone = takeNumber("--zone", options.zone, smallestZone, largestZone, "a whole zone from -12 to +14");
    if (!zone) return zone.why();
    if (*zone != std::floor(*zone))
      return refused("--zone: '" + std::string(trimmedValue(options.zone)) + "' is not a whole zone from -12 to +14");
    listing.zone = static_cast<int>(*zone);
  }
  // 00:00 and 24:00 zone time (a day with a leap second is a second longer).
  const UtcTime from = addSeconds(listing.date, -listing.zone * secondsPerHour);
  const UtcTime to = addSeconds(startOfDay(listing.date, 1), -listing.zone * secondsPerHour);
  if (from.year < almanacFirstYear || to.year > almanacLastYear)
    return refused("--date: " + std::string(trimmedValue(options.date)) + " in zone " + std::to_string(listing.zone) +
                   " reaches outside the almanac's years 1800-2200");
  const Result<SkySearch> searched = SkySearch::over(from, to, dut1Seconds);
  if (!searched) return searched.why();
  const SkySearch& search = *searched;
  ObserverPath observer(listing.start);
  if (listing.course) {
    const Result<ObserverPath> ship = ObserverPath::alongRhumbOver(listing.start, from, *listing.course, *listing.speed,
                                                                   search.observedFrom(), search.observedTo());
    if (!ship) return refused("--course: the track from --at reaches a pole within the day");
    observer = *ship;
  }
  bool sunRisesOrSets = false, moonRisesOrSets = false;
  for (const SkyEvent& e : search.events(observer)) {
    if (e.kind != SkyEventKind::lowerPassage) listing.events.push_back(e);
    sunRisesOrSets = sunRisesOrSets || e.kind == SkyEventKind::sunrise || e.kind == SkyEventKind::sunset;
    moonRisesOrSets = moonRisesOrSets || e.kind == SkyEventKind::moonrise || e.kind == SkyEventKind::moonset;
  }
  // A day with neither: the body is where it is at noon all day.
  const UtcTime noon = addSeconds(from, secondsPerDay / 2);
  if (!sunRisesOrSets) {
    const bool up = search.above(HorizonRule::sunUpperLimb, observer, noon);
    listing.sunAlwaysUp = up;
    listing.sunAlwaysDown = !up;
  }
  if (!moonRisesOrSets) {
    const bool up = search.above(HorizonRule::moonUpperLimb, observer, noon);
    listing.moonAlwaysUp = up;
    listing.moonAlwaysDown = !up;
  }
  return options.json ? eventsListingJson(listing) : eventsListingText(listing);
}

constexpr int largestPrintedDays = 366;  // a whole year at most

// "1 opening", "2 openings".
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The almanac's openings from --from to --to as a PDF for --pdf FILE (--paper a4 or letter): the
// file handed over whole, one line on standard output saying what it holds.
Result<std::string, Stop> printedPages(const AlmanacOptions& options, double dut1Seconds, std::vector<PendingFile>& pending) {
  if (!options.isGiven("--from") || !options.isGiven("--to")) return badInput(refused("--pdf needs --from DATE and --to DATE"));
  const Result<std::string> target = optionValue("--pdf", options.pdf);
  if (!target) return badInput(target.why());
  const Result<UtcTime> from = takeDate("--from", options.from);
  if (!from) return badInput(from.why());
  const Result<UtcTime> to = takeDate("--to", options.to);
  if (!to) return badInput(to.why());
  const long days = static_cast<long>(std::lround(secondsBetween(*from, *to) / secondsPerDay)) + 1;
  if (days < 1) return badInput(refused("--to: " + std::string(trimmedValue(options.to)) + " is before --from"));
  if (days > largestPrintedDays)
    return badInput(refused("--from, --to: at most a year (366 days) of pages, not " + std::to_string(days)));
  Paper paper = Paper::a4;
  if (options.isGiven("--paper")) {
    const Result<std::string> value = optionValue("--paper", options.paper);
    if (!value) return badInput(value.why());
    if (*value == "letter") {
      paper = Paper::letter;
    } else if (*value != "a4") {
      return badInput(refused("--paper: a4 or letter, not '" + *value + "'"));
    }
  }
  std::vector<PrintedPage> pages;
  std::size_t openings = 0;
  UtcTime last = *from;
  for (UtcTime first = *from; secondsBetween(first, *to) >= 0; first = startOfDay(first, pageDays)) {
    std::array<DayPage, pageDays> opening;
    for (int d = 0; d < pageDays; ++d) {
      Result<DayPage> page = computeDayPage(startOfDay(first, d), dut1Seconds);
      if (!page) return badInput(page.why());
      opening[static_cast<std::size_t>(d)] = std::move(page).value();
    }
    const std::optional<DailyEvents> events = eventsAbout(startOfDay(first, 1), dut1Seconds);
    if (!events) return badInput(refused("--to: the last opening must end within the almanac's years 1800-2200"));
    for (PrintedPage& page : openingPages(opening, *events, static_cast<int>(pages.size()) + 1)) pages.push_back(std::move(page));
    last = startOfDay(first, pageDays - 1);
    ++openings;
  }
  // Drawn by the drawing module, loaded now (plot/Drawings.h).
  const std::string firstDay = isoTimeText(*from, 0).substr(0, 10), lastDay = isoTimeText(last, 0).substr(0, 10);
  const Result<const Drawings*> drawing = drawings();
  if (!drawing) return Stop{"cannot draw the almanac pages '" + *target + "': " + drawing.why().message, exitCommandFailure};
  const PagesRendering drawn = (*drawing)->printedPages(pages, paper, "Almanac " + firstDay + " to " + lastDay);
  if (!drawn) return Stop{"cannot draw the almanac pages '" + *target + "': " + drawn.why().message, exitCommandFailure};
  pending.push_back({*target, drawn->bytes, "the almanac pages '" + *target + "'"});
  return counted(pages.size(), "page", "pages") + ", " + counted(openings, "opening", "openings") + " of three days from " +
         firstDay + " to " + lastDay + ", to " + *target + "\n";
}

// The options of one way of the command only, with the option that chooses it: the daily page's,
// the day's events', the printed pages'. One given to another way would be left unread.
struct ModeOption {
  const char* option;
  const char* mode;  // "--day", "--events", "--pdf"
};
constexpr std::array modeOptions = {
    ModeOption{"--days", "--day"},   ModeOption{"--at", "--events"},    ModeOption{"--date", "--events"},
    ModeOption{"--course", "--events"}, ModeOption{"--speed", "--events"}, ModeOption{"--zone", "--events"},
    ModeOption{"--from", "--pdf"},   ModeOption{"--to", "--pdf"},       ModeOption{"--paper", "--pdf"},
};

// The refusal of an option given that belongs to a way other than mode ("" for the rows at an
// instant), or passed.
Checked foreignOption(const AlmanacOptions& options, std::string_view mode) {
  for (const ModeOption& m : modeOptions) {
    if (options.isGiven(m.option) && m.mode != mode)
      return refused(std::string(m.option) + ": only with " + m.mode);
  }
  return passed;
}

Result<std::string, Stop> runAlmanac(const AlmanacOptions& options, std::vector<PendingFile>& pending,
                                     const std::function<UtcTime()>& clock) {
  std::vector<std::string> words;  // the time, then the bodies
  if (!options.time.empty()) words.push_back(options.time);
  words.insert(words.end(), options.bodies.begin(), options.bodies.end());
  double dut1Seconds = 0;
  if (options.isGiven("--dut1")) {
    const Result<std::string> value = optionValue("--dut1", options.dut1);
    if (!value) return badInput(value.why());
    const Result<double> dut1 = parseDut1(*value);
    if (!dut1) return badInput(dut1.why());
    dut1Seconds = *dut1;
  }
  const auto page = [](Result<std::string> text) -> Result<std::string, Stop> {
    if (!text) return badInput(std::move(text).why());
    return std::move(text).value();
  };
  if (options.isGiven("--pdf")) {
    if (!words.empty()) return badInput(refused("--pdf takes no TIME or BODY: '" + words[0] + "'"));
    if (options.events || options.isGiven("--day") || options.json) return badInput(refused("--pdf takes --from and --to only"));
    if (const Checked foreign = foreignOption(options, "--pdf"); !foreign) return badInput(foreign.why());
    return printedPages(options, dut1Seconds, pending);
  }
  if (options.events) {
    if (!words.empty()) return badInput(refused("--events takes no TIME or BODY: '" + words[0] + "'"));
    if (options.isGiven("--day")) return badInput(refused("--events takes --date, not --day"));
    if (const Checked foreign = foreignOption(options, "--events"); !foreign) return badInput(foreign.why());
    return page(dayEvents(options, dut1Seconds));
  }
  if (options.isGiven("--day")) {
    if (!words.empty()) return badInput(refused("--day takes no TIME or BODY: '" + words[0] + "'"));
    if (const Checked foreign = foreignOption(options, "--day"); !foreign) return badInput(foreign.why());
    return page(dailyPage(options, dut1Seconds, clock));
  }
  if (const Checked foreign = foreignOption(options, ""); !foreign) return badInput(foreign.why());
  if (words.empty()) return badInput(refused("a TIME (or --day DATE) is needed"));
  const Result<TakenTime> time = takeTime(words, clock);
  if (!time) return badInput(time.why());
  const Result<std::vector<Body>> bodies = takeBodies(words, time->words);
  if (!bodies) return badInput(bodies.why());
  const Result<AlmanacListing> listing = almanacListing(time->time, dut1Seconds, *bodies);
  if (!listing) return badInput(listing.why());
  return options.json ? almanacRowsJson(*listing) : almanacRowsText(*listing);
}

}  // namespace

void addAlmanacCommand(CLI::App& app, CommandIo& io) {
  CLI::App* command = app.add_subcommand("almanac", std::string(commandSummary("almanac")));
  auto options = std::make_shared<AlmanacOptions>();
  command->add_option("TIME", options->time, "UTC, ISO 8601: 2026-12-24T18:30:05Z, or now")->option_text(" ");
  command->add_option("BODY", options->bodies, "name or star number; every body if none")->option_text(" ");
  command->add_option("--day", options->day, "the daily page of DATE (YYYY-MM-DD, or today)")->option_text("DATE");
  command->add_option("--days", options->days, "with --day: 1 (default) or 3, the almanac's page")
      ->option_text("N");
  command->add_flag("--events", options->events, "risings, settings, twilight, passages of a day");
  command->add_option("--at", options->at, "with --events: \"32 45.0N 015 30.0W\", 32.75 -15.5")
      ->option_text("POSITION");
  command->add_option("--date", options->date, "with --events: the day in zone time (YYYY-MM-DD)")->option_text("DATE");
  command->add_option("--course", options->course, "with --events: the course from --at at 00:00 ZT")
      ->option_text("DEG");
  command->add_option("--speed", options->speed, "with --events: its speed in knots")->option_text("KNOTS");
  command->add_option("--zone", options->zone, "ZT = UT + ZONE hours (default: longitude / 15)")
      ->option_text("ZONE");
  command->add_option("--pdf", options->pdf, "print the almanac's openings --from --to to FILE")->option_text("FILE");
  command->add_option("--from", options->from, "with --pdf: the first day (YYYY-MM-DD)")->option_text("DATE");
  command->add_option("--to", options->to, "with --pdf: the last day, within a year of --from")->option_text("DATE");
  command->add_option("--paper", options->paper, "with --pdf: a4 (the default) or letter")->option_text("SIZE");
  command->add_option("--dut1", options->dut1, "UT1 - UTC in seconds, under 0.9 (default 0)")
      ->option_text("SECONDS");
  command->add_flag("--json", options->json, "JSON with decimal degrees instead of text");
  command->footer(
      "Rows: GHA, Dec (N/S), SHA, SD and HP where they apply, in degrees and\n"
      "minutes to 0.1' (SD, HP in minutes). Examples:\n"
      "  tarnwell almanac 2026-12-24T18:30Z Sun Moon Sirius 'Rigil Kent.'\n"
      "  tarnwell almanac --day 2026-12-24 --days 3\n"
      "  tarnwell almanac --events --at \"32 45N 015 30W\" --date 2026-12-24\n"
      "  tarnwell almanac --pdf 2027.pdf --from 2027-01-01 --to 2027-12-31\n");
  command->callback([options, command, &io] {
    options->given = givenOptions(*command);
    const Result<std::string, Stop> out = runAlmanac(*options, io.pending, io.clock);
    if (out) {
      io.out << *out;
    } else {
      io.err << "tarnwell almanac: " << visibleText(out.why().message) << "\n";
      io.status = out.why().status;
    }
  });
}

}  // namespace tarnwell
