#include "commands/OptionProblems.h"

#include <CLI/CLI.hpp>

#include "almanac/TimeScales.h"
#include "commands/Dut1Option.h"
#include "commands/OptionValue.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

std::set<std::string> givenOptions(const CLI::App& command) {
  std::set<std::string> given;
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() == 0) continue;
    for (const std::string& name : option->get_lnames()) given.insert("--" + name);
  }
  return given;
}

void OptionProblems::add(std::string line, int withStatus) {
  lines_.push_back(std::move(line));
  if (withStatus > status_) status_ = withStatus;
}

int OptionProblems::reportTo(std::ostream& err) const {
  for (const std::string& line : lines_) err << command_ << ": " << line << "\n";
  return status_;
}

std::optional<std::string_view> OptionProblems::value(const std::string& name, const std::string& text) {
  if (!given(name)) return std::nullopt;
  if (const Checked given = checkNotEmpty(name, text); !given) {
    add(given.why().message);
    return std::nullopt;
  }
  return trimmedValue(text);
}

std::optional<UtcTime> timeOption(const std::string& name, const std::string& text, OptionProblems& problems) {
  const std::optional<std::string_view> value = problems.value(name, text);
  if (!value) return std::nullopt;
  const Result<UtcTime> parsed = parseUtcTime(*value);
  if (!parsed) {
    problems.add(name + ": " + parsed.why().message);
    return std::nullopt;
  }
  if (const Result<TimeScales> scales = timeScalesOf(*parsed); !scales) {
    problems.add(name + ": " + scales.why().message);
    return std::nullopt;
  }
  return *parsed;
}

std::optional<double> numberOption(const std::string& name, const std::string& text, std::string_view kind,
                                   OptionProblems& problems) {
  const std::optional<std::string_view> value = problems.value(name, text);
  if (!value) return std::nullopt;
  const Result<double> parsed = parseDecimalNumber(*value, kind);
  if (!parsed) {
    problems.add(name + ": " + parsed.why().message);
    return std::nullopt;
  }
  return *parsed;
}

std::optional<Position> drOption(const std::string& text, OptionProblems& problems) {
  if (!problems.given("--dr")) {
    problems.add("--dr POSITION is needed (e.g. --dr \"32 45.0N 015 30.0W\")");
    return std::nullopt;
  }
  const std::optional<std::string_view> value = problems.value("--dr", text);
  if (!value) return std::nullopt;
  const Result<Position> p = parsePosition(*value);
  if (!p) {
    problems.add("--dr: " + p.why().message);
    return std::nullopt;
  }
  return *p;
}

TrackOptions trackOptions(const std::string& course, const std::string& speed, OptionProblems& problems) {
  TrackOptions track;
  if (const std::optional<double> c = numberOption("--course", course, "a course in degrees", problems)) {
    if (*c >= 0 && *c < fullTurn) {
      track.course = *c;
    } else {
      problems.add("--course: the course must be within 0 and 360 degrees");
    }
  }
  if (const std::optional<double> v = numberOption("--speed", speed, "a speed in knots", problems)) {
    if (*v >= 0 && *v <= largestSpeedKnots) {
      track.speedKnots = *v;
    } else {
      problems.add("--speed: the speed must be within 0 and 999 knots");
    }
  }
  return track;
}

double dut1Option(const std::string& text, OptionProblems& problems) {
  const std::optional<std::string_view> value = problems.value("--dut1", text);
  if (!value) return 0;
  const Result<double> dut1 = parseDut1(*value);
  if (!dut1) {
    problems.add(dut1.why().message);
    return 0;
  }
  return *dut1;
}

}  // namespace tarnwell
