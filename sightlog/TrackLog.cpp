#include "sightlog/TrackLog.h"

#include <array>

#include "quantities/Angles.h"
#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"
#include "sightlog/CsvLine.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {

enum ColumnName { timeColumn, courseColumn, speedColumn, setColumn, driftColumn };
constexpr std::array<std::string_view, 5> columnNames = {"time", "course", "speed", "set", "drift"};
constexpr std::array<ColumnName, 3> requiredColumns = {timeColumn, courseColumn, speedColumn};

}  // namespace

void TrackLogParser::error(int column, std::string message) {
  if (done_) return;
  if (!addLogError(result_.errors, LogError{line_, column, std::move(message)})) done_ = true;
}

void TrackLogParser::header(std::string_view line) {
  const Result<std::vector<CsvField>> split = splitCsv(line);
  if (!split) {
    error(characterColumn(line, split.why().offset), "header: " + split.why().message);
    done_ = true;
    return;
  }
  bool bad = false;
  const auto seen = takeColumns(line, *split, columnNames, requiredColumns,
                                "time, course, speed, set or drift", columns_, bad);
  if (seen[setColumn] != seen[driftColumn]) {
    error(1, seen[setColumn] ? "a 'set' column needs a 'drift' column: a current is both"
                             : "a 'drift' column needs a 'set' column: a current is both");
    bad = true;
  }
  if (bad) done_ = true;
}

void TrackLogParser::row(std::string_view line) {
  const Result<std::vector<CsvField>> split = splitCsv(line);
  if (!split) {
    error(characterColumn(line, split.why().offset), split.why().message);
    return;
  }
  const std::vector<CsvField>& fields = *split;
  if (fields.size() != columns_.size()) {
    error(1, "expected " + std::to_string(columns_.size()) + " fields as the header (line " +
                 std::to_string(headerLine_) + ") has, found " + std::to_string(fields.size()));
    return;
  }
  LoggedLeg leg;
  leg.line = line_;
  bool good = true;
  std::optional<double> set, drift;
  int setColumnAt = 0, driftColumnAt = 0;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const CsvField& f = fields[k];
    const auto name = static_cast<ColumnName>(columns_[k]);
    const std::string label(columnNames[name]);
    const int column = characterColumn(line, f.start);
    const auto fault = [&](std::size_t offset, const std::string& message) {
      error(characterColumn(line, f.content) +
                static_cast<int>(characterCount(std::string_view(f.text).substr(0, std::min(offset, f.text.size())))),
            label + ": " + message);
      good = false;
    };
    // A plain decimal number within [low, high] (below high when `below`), or none with a fault.
    const auto number = [&](std::string_view kind, double low, double high, bool below,
                            const std::string& range) -> std::optional<double> {
      const Result<double> p = parseDecimalNumber(f.text, kind);
      if (!p) {
        fault(p.why().offset, p.why().message);
        return std::nullopt;
      }
      if (!(*p >= low && (below ? *p < high : *p <= high))) {
        fault(0, std::string("'").append(visibleText(f.text, quotedTextLimit)).append("' outside ").append(range));
        return std::nullopt;
      }
      return *p;
    };
    switch (name) {
      case timeColumn: {
        leg.timePlace = FieldPlace{line_, column};
        if (f.text.empty()) {
          fault(0, "expected the time the leg starts, such as 2026-12-24T06:00:00Z");
          break;
        }
        const Result<UtcTime> t = parseUtcTime(f.text);
        if (!t) {
          fault(0, t.why().message);
          break;
        }
        leg.start = *t;
        if (!result_.legs.empty()) {
          const LoggedLeg& above = result_.legs.back();
          if (secondsBetween(above.start, leg.start) <= 0) {
            fault(0, isoTimeText(leg.start) + " is not after the row above's " + isoTimeText(above.start) +
                         " (line " + std::to_string(above.line) + "): the track's times go forward");
          }
        }
        break;
      }
      case courseColumn:
        if (f.text.empty()) {
          fault(0, "expected the course steered, degrees true");
        } else if (const auto c = number("a course in degrees", 0, fullTurn, true, "0 to below 360 degrees")) {
          leg.course = *c;
        }
        break;
      case speedColumn:
        if (f.text.empty()) {
          fault(0, "expected the speed through the water, knots");
        } else if (const auto v = number("a speed in knots", 0, largestSpeedKnots, false, "0 to 999 knots")) {
          leg.speedKnots = *v;
        }
        break;
      case setColumn:
        setColumnAt = column;
        if (!f.text.empty()) {
          set = number("a set in degrees", 0, fullTurn, true, "0 to below 360 degrees");
          if (!set) set = 0;  // the fault is said; the pairing is not judged again
        }
        break;
      case driftColumn:
        driftColumnAt = column;
        if (!f.text.empty()) {
          drift = number("a drift in knots", 0, largestDriftKnots, false, "0 to 20 knots");
          if (!drift) drift = 0;
        }
        break;
    }
  }
  if (set && !drift) {
    error(driftColumnAt, "drift: the current's drift is needed with its set");
    good = false;
  } else if (drift && !set && *drift > 0) {
    error(setColumnAt, "set: the current's set is needed with its drift");
    good = false;
  }
  if (!good || done_) return;
  if (set || drift) {
    leg.set = set.value_or(0);
    leg.driftKnots = *drift;
  } else if (!result_.legs.empty()) {
    leg.set = result_.legs.back().set;
    leg.driftKnots = result_.legs.back().driftKnots;
  }
  if (result_.legs.size() >= sightLogSights) {
    error(0, "more than " + std::to_string(sightLogSights) + " legs: split the track");
    done_ = true;
    return;
  }
  result_.legs.push_back(leg);
}

TrackLogResult TrackLogParser::finish() {
  if (!haveHeader_ && result_.errors.empty()) {
    result_.errors.push_back(LogError{0, 0, "no header: expected a line of column names such as time,course,speed"});
  } else if (result_.legs.empty() && result_.errors.empty()) {
    result_.errors.push_back(LogError{0, 0, "no legs after the header"});
  }
  return std::move(result_);
}

TrackLogResult parseTrackLog(std::string_view text) {
  TrackLogParser parser;
  while (!text.empty() && !parser.done()) {
    const std::size_t end = text.find('\n');
    parser.addLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parser.finish();
}

}  // namespace tarnwell
