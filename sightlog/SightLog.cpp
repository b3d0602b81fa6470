#include "sightlog/SightLog.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/Ascii.h"
#include "quantities/DegMin.h"
#include "sightlog/CsvLine.h"
#include "sightlog/ValueParse.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

enum ColumnName {
  timeColumn,
  bodyColumn,
  limbColumn,
  hsColumn,
  ieColumn,
  heightColumn,
  temperatureColumn,
  pressureColumn,
  watchErrorColumn
};
constexpr std::array<std::string_view, 9> columnNames = {"time",        "body",     "limb",       "hs", "ie", "height",
                                                         "temperature", "pressure", "watch_error"};
constexpr std::array<ColumnName, 3> requiredColumns = {timeColumn, bodyColumn, hsColumn};
constexpr std::string_view tooManyErrors = "too many errors: the rest of the log is not read";

std::string wholeDegrees(double degrees) { return std::to_string(static_cast<int>(degrees)); }

int columnOf(std::string_view line, std::size_t offset) { return characterColumn(line, offset); }

// Where a number's decimal comma split one field in two: the first of the two fields, unquoted and
// touching the comma between them, the one ending and the other starting with a digit ("45,5").
std::optional<std::size_t> decimalCommaBetween(const std::vector<CsvField>& fields) {
  for (std::size_t k = 0; k + 1 < fields.size(); ++k) {
    const CsvField& before = fields[k];
    const CsvField& after = fields[k + 1];
    if (before.text.empty() || after.text.empty() || after.content != after.start) continue;
    if (before.content + before.text.size() + 1 != after.start) continue;
    if (isAsciiDigit(before.text.back()) && isAsciiDigit(after.text.front())) return k;
  }
  return std::nullopt;
}

// A comma between two digits of a number's field ("45,5"): a decimal comma.
bool hasDecimalComma(std::string_view text) {
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    if (text[k] == ',' && isAsciiDigit(text[k - 1]) && isAsciiDigit(text[k + 1])) return true;
  }
  return false;
}

}  // namespace

std::string describeLogError(std::string_view logName, const LogError& error) {
  std::string out(logName);
  if (error.line > 0) {
    out += ':' + std::to_string(error.line);
    if (error.column > 0) out += ':' + std::to_string(error.column);
  }
  return out + ": " + error.message;
}

bool addLogError(std::vector<LogError>& errors, LogError error) {
  // The first error past the cap is not kept: it says that there were more.
  if (errors.size() == sightLogErrors) {
    errors.push_back(LogError{errors.back().line, 0, std::string(tooManyErrors)});
    return false;
  }
  errors.push_back(std::move(error));
  return true;
}

void SightLogParser::error(int column, std::string message) {
  if (done_) return;
  if (!addLogError(result_.errors, LogError{line_, column, std::move(message)})) done_ = true;
}

std::vector<LogError> cappedLogErrors(std::vector<LogError> errors) {
  const std::size_t cutOff =
      std::erase_if(errors, [](const LogError& e) { return e.column == 0 && e.message == tooManyErrors; });
  std::stable_sort(errors.begin(), errors.end(), [](const LogError& a, const LogError& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  if (errors.size() > sightLogErrors || (cutOff > 0 && !errors.empty())) {
    errors.resize(sightLogErrors);
    errors.push_back(LogError{errors.back().line, 0, std::string(tooManyErrors)});
  }
  return errors;
}

void SightLogParser::header(std::string_view line) {
  const Result<std::vector<CsvField>> split = splitCsv(line);
  if (!split) {
    error(columnOf(line, split.why().offset), "header: " + split.why().message);
    done_ = true;
    return;
  }
  const std::vector<CsvField>& fields = *split;
  // A log saved by a spreadsheet set for a decimal comma: its fields are separated by semicolons.
  for (const CsvField& f : fields) {
    if (const std::size_t semicolon = f.text.find(';'); semicolon != std::string::npos) {
      error(columnOf(line, f.content + semicolon),
            "the header's columns are separated by ';': a sight log's are separated by commas, its numbers "
            "written with a point (save it as CSV with commas)");
      done_ = true;
      return;
    }
  }
  bool bad = false;
  takeColumns(line, fields, columnNames, requiredColumns,
              "time, body, limb, hs, ie, height, temperature, pressure or watch_error", columns_, bad);
  if (bad) done_ = true;
}

void SightLogParser::row(std::string_view line) {
  const Result<std::vector<CsvField>> split = splitCsv(line);
  if (!split) {
    error(columnOf(line, split.why().offset), split.why().message);
    return;
  }
  const std::vector<CsvField>& fields = *split;
  if (fields.size() != columns_.size()) {
    const std::string count = "expected " + std::to_string(columns_.size()) + " fields as the header (line " +
                              std::to_string(headerLine_) + ") has, found " + std::to_string(fields.size());
    if (const std::optional<std::size_t> comma = decimalCommaBetween(fields); comma && fields.size() > columns_.size()) {
      const CsvField& before = fields[*comma];
      const CsvField& after = fields[*comma + 1];
      error(columnOf(line, after.start - 1), count + ": a decimal comma in '" +
                                                 visibleText(before.text + "," + after.text, quotedTextLimit) +
                                                 "'? numbers are written with a point (" +
                                                 visibleText(before.text + "." + after.text, quotedTextLimit) + ")");
    } else {
      error(1, count);
    }
    return;
  }
  LogSight sight;
  sight.line = line_;
  bool good = true;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const CsvField& f = fields[k];
    const auto name = static_cast<ColumnName>(columns_[k]);
    const std::string label(columnNames[name]);
    const FieldPlace place{line_, columnOf(line, f.start)};
    // A number's field (every one but the time's and the body's) that holds a decimal comma says so.
    const bool numberField = name != timeColumn && name != bodyColumn && name != limbColumn;
    const auto fault = [&](std::size_t offset, const std::string& message) {
      error(columnOf(line, f.content) + static_cast<int>(characterCount(std::string_view(f.text).substr(
                                            0, std::min(offset, f.text.size())))),
            label + ": " + message +
                (numberField && hasDecimalComma(f.text) ? ": a decimal comma? numbers are written with a point" : ""));
      good = false;
    };
    const auto optionalValue = [&](Result<double> (*parse)(std::string_view), std::optional<double>& into,
                                   FieldPlace& at) {
      at = place;
      if (f.text.empty()) return;
      const Result<double> p = parse(f.text);
      if (p) {
        into = *p;
      } else {
        fault(p.why().offset, p.why().message);
      }
    };
    switch (name) {
      case timeColumn: {
        sight.timePlace = place;
        if (f.text.empty()) {
          fault(0, "expected a time such as 2026-12-24T06:12:30Z");
          break;
        }
        const Result<UtcTime> t = parseUtcTime(f.text);
        if (!t) {
          fault(0, t.why().message);
        } else {
          sight.time = *t;
        }
        break;
      }
      case bodyColumn:
        sight.bodyPlace = place;
        if (f.text.empty()) fault(0, "expected the body's name");
        sight.body = f.text;
        break;
      case limbColumn: {
        sight.limbPlace = place;
        const Result<Limb> p = parseLimb(f.text);
        if (p) {
          sight.limb = *p;
          sight.limbWritten = f.text.find_first_not_of(" \t") != std::string::npos;
        } else {
          fault(p.why().offset, p.why().message);
        }
        break;
      }
      case hsColumn: {
        sight.hsPlace = place;
        if (f.text.empty()) {
          fault(0, "expected the sextant altitude, e.g. 34 12.3");
          break;
        }
        const Result<double> p = parseAngle(f.text);
        if (!p) {
          fault(p.why().offset, p.why().message);
        } else if (const HsRange range = hsRange(horizon_); !(*p >= range.lowest && *p <= range.highest)) {
          fault(0, std::string("'").append(visibleText(f.text, quotedTextLimit)).append("' outside ") +
                       wholeDegrees(range.lowest) + " to " + wholeDegrees(range.highest) + " degrees" +
                       (horizon_ == Horizon::artificial ? " (an artificial horizon)" : ""));
        } else {
          sight.hs = *p;
        }
        break;
      }
      case ieColumn:
        optionalValue(parseIndexError, sight.ieMinutes, sight.iePlace);
        break;
      case heightColumn:
        optionalValue(parseHeightOfEye, sight.heightOfEyeMetres, sight.heightPlace);
        break;
      case temperatureColumn:
        optionalValue(parseTemperature, sight.temperatureC, sight.temperaturePlace);
        break;
      case pressureColumn:
        optionalValue(parsePressure, sight.pressureHpa, sight.pressurePlace);
        break;
      case watchErrorColumn:
        optionalValue(parseWatchError, sight.watchErrorSeconds, sight.watchErrorPlace);
        break;
    }
  }
  if (!good || done_) return;
  if (result_.sights.size() >= sightLogSights) {
    error(0, "more than " + std::to_string(sightLogSights) + " sights: split the log");
    done_ = true;
    return;
  }
  result_.sights.push_back(std::move(sight));
}

SightLogResult SightLogParser::finish() {
  if (!haveHeader_ && result_.errors.empty()) {
    result_.errors.push_back(LogError{0, 0, "no header: expected a line of column names such as time,body,limb,hs"});
  } else if (result_.sights.empty() && result_.errors.empty()) {
    result_.errors.push_back(LogError{0, 0, "no sights after the header"});
  }
  return std::move(result_);
}

SightLogResult parseSightLog(std::string_view text, Horizon horizon) {
  SightLogParser parser(horizon);
  while (!text.empty() && !parser.done()) {
    const std::size_t end = text.find('\n');
    parser.addLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parser.finish();
}

}  // namespace tarnwell
