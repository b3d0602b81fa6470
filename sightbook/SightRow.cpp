/*
 * Carries sight rows between the form and the log's CSV text. takeRowField turns what was typed in
 * one cell into the text a row stores, or refuses it with the column's name in front.
 * sightBookLogText writes the settings and the complete rows as a log; readLogSettings and
 * readBookRows each make their own pass over such a text, one picking out the settings lines, the
 * other the header and the rows. Rows hold text throughout, so the values read from a log are not
 * judged here.
 */
#include "sightbook/SightRow.h"

#include <algorithm>
#include <cstdio>

#include "almanac/Almanac.h"
#include "quantities/Calendar.h"
#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"
#include "sightlog/CsvLine.h"
#include "sightlog/LogSettings.h"
#include "sightlog/SightLog.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {

// An empty text is not digits, though the loop finds nothing wrong with it.
bool digits(std::string_view text) {
  for (const char c : text)
    if (!isAsciiDigit(c)) return false;
  return !text.empty();
}

// "hh:mm" or "hh:mm:ss" (seconds perhaps with a fraction) on the date of day, as ISO text.
std::optional<std::string> timeOfDay(std::string_view text, const UtcTime& day) {
  // The length test comes first and guards the indexing after it. Only the shape is judged:
  // "25:99" gets through and is left to parseUtcTime.
  if (text.size() < 5 || text[2] != ':' || !digits(text.substr(0, 2)) || !digits(text.substr(3, 2))) return std::nullopt;
  // Seconds need two digits, so "12:34:5" is no time of day. What follows the second digit is not
  // looked at here.
  if (text.size() > 5 && (text[5] != ':' || text.size() < 8 || !digits(text.substr(6, 2)))) return std::nullopt;
  return isoDateText({day.year, day.month, day.day}) + "T" + std::string(text) + "Z";
}

// Quotes a field holding a comma or a quote, or with a space at either end, and doubles the quotes
// inside: 4"5 becomes "4""5".
std::string csvField(const std::string& text) {
  const bool quote = text.find_first_of(",\"") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

Result<std::string> takeRowField(RowField field, std::string_view raw, const UtcTime& dayOf, Horizon horizon) {
  const std::string_view text = withoutBlanksOrReturn(raw);
  switch (field) {
    case RowField::time: {
      std::string iso(text);
      // A text that is not a time of day stays as typed, so a full ISO date and time keeps its own
      // date and dayOf is not used.
      if (std::optional<std::string> clock = timeOfDay(text, dayOf)) iso = *clock;
      const Result<UtcTime> t = parseUtcTime(iso);
      if (!t) return refused("Time: " + t.why().message);
      return iso;
    }
    case RowField::body: {
      if (text.empty()) return refused("Body: expected a body's name or almanac number");
      std::optional<Body> body;
      // The lookup by full name or number comes before the prefixes, so a name that also begins a
      // longer one is not called ambiguous.
      if (const Result<Body> named = findBody(text)) {
        body = *named;
      } else {
        const std::string prefix = asciiLowerCase(text);
        std::vector<Body> fits;
        for (const Body& b : allBodies())
          if (b.kind != BodyKind::aries && asciiLowerCase(b.name).starts_with(prefix)) fits.push_back(b);
        // A prefix is taken only when exactly one body fits, in either letter case. With five fits
        // the refusal lists four names and then ", ...".
        if (fits.size() == 1) {
          body = fits.front();
        } else if (fits.empty()) {
          return refused("Body: '" + std::string(text) + "': no such body in the almanac");
        } else {
          std::string names;
          for (std::size_t i = 0; i < fits.size() && i < 4; ++i) names += (i ? ", " : "") + std::string(fits[i].name);
          return refused("Body: '" + std::string(text) + "' could be " + names + (fits.size() > 4 ? ", ..." : ""));
        }
      }
      // The prefix search leaves Aries out, but findBody may still return it, so it is refused
      // here.
      if (body->kind == BodyKind::aries) return refused("Body: Aries is a point of the sky, not a body");
      // The almanac's name is stored in place of the prefix or number typed.
      return std::string(body->name);
    }
    case RowField::limb: {
      if (text.empty()) return std::string();
      const Result<Limb> limb = parseLimb(text);
      if (!limb) return refused("Limb: " + limb.why().message);
      // A limb that is neither lower nor upper is stored as empty, the same as none typed.
      return std::string(*limb == Limb::lower ? "lower" : *limb == Limb::upper ? "upper" : "");
    }
    // The time and body in the trial log are fixed fillers, so that the altitude is what gets
    // judged, under the given horizon. csvField keeps a typed comma from splitting the line into
    // more fields.
    case RowField::hs: {
      // Read as the log reads it, so that the book takes what the fix command takes.
      const SightLogResult one =
          parseSightLog("time,body,hs\n2000-01-01T00:00:00Z,Sun," + csvField(std::string(text)) + "\n", horizon);
      if (!one.errors.empty()) {
        std::string_view message = one.errors.front().message;
        // The reader's own column prefix comes off, else the message would start "Hs: hs: ".
        if (message.starts_with("hs: ")) message.remove_prefix(4);
        return refused("Hs: " + std::string(message));
      }
      return std::string(text);
    }
  }
  return refused("no such field");
}

std::string sightBookLogText(const SightBookSettings& settings, const std::vector<SightRow>& rows) {
  std::string text = "# A sight book of tarnwell sights; the settings as the fix command's options\n";
  for (std::size_t i = 0; i < settingCount; ++i) {
    // Takes the value in force, so a default is written out as well as a typed text, and the log
    // stands without the command line that supplied it.
    const std::string_view value = withoutBlanksOrReturn(settings.valueOf(static_cast<Setting>(i)));
    if (!value.empty()) text += logSettingLine(settingName(static_cast<Setting>(i)).option, value);
  }
  for (const LogSetting& carried : settings.carried) text += logSettingLine(carried.option, carried.value);
  text += "time,body,limb,hs\n";
  for (const SightRow& row : rows)
    if (row.complete())
      text += csvField(row.time) + "," + csvField(row.body) + "," + csvField(row.limb) + "," + csvField(row.hs) + "\n";
  return text;
}

// Fills the defaults, not the typed texts, so anything typed still wins. When an option occurs
// twice the later line stands; an option that is no field of the form is passed over.
void readLogSettings(std::string_view logText, SightBookSettings& settings) {
  std::size_t start = 0;
  while (start < logText.size()) {
    std::size_t end = logText.find('\n', start);
    if (end == std::string_view::npos) end = logText.size();
    const std::optional<LogSetting> setting = logSettingOf(logText.substr(start, end - start));
    start = end + 1;
    if (!setting) continue;
    for (std::size_t i = 0; i < settingCount; ++i)
      if (settingName(static_cast<Setting>(i)).option == setting->option) settings.defaults[i] = setting->value;
  }
}

// All or nothing: the first bad line refuses the whole log. A text with no header and no rows
// gives an empty list.
Result<std::vector<SightRow>> readBookRows(std::string_view logText) {
  std::vector<SightRow> rows;
  std::vector<int> columns;  // the header's columns: 0 time, 1 body, 2 limb, 3 hs
  bool header = false;
  int lineNumber = 0;
  std::size_t start = 0;
  // Skips a UTF-8 byte order mark, which would otherwise cling to the first column's name and get
  // it refused.
  if (logText.starts_with("\xEF\xBB\xBF")) start = 3;
  while (start < logText.size()) {
    std::size_t end = logText.find('\n', start);
    if (end == std::string_view::npos) end = logText.size();
    const std::string_view line = logText.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number in a refusal is the line's
    // place in the whole text.
    ++lineNumber;
    const std::string_view content = withoutBlanksOrReturn(line);
    if (content.empty() || content.front() == '#') continue;
    // A CRLF line still ends in its carriage return here; left on, it would become part of the
    // last field.
    const Result<std::vector<CsvField>> fields = splitCsv(line.ends_with("\r") ? line.substr(0, line.size() - 1) : line);
    const std::string at = "line " + std::to_string(lineNumber) + ": ";
    if (!fields) return refused(at + fields.why().message);
    if (!header) {
      header = true;
      for (const CsvField& f : *fields) {
        const std::string name = asciiLowerCase(f.text);
        // The columns may come in any order: "body,time,hs" gives 1, 0, 3, and each row's fields
        // are placed by that list.
        const int column = name == "time" ? 0 : name == "body" ? 1 : name == "limb" ? 2 : name == "hs" ? 3 : -1;
        if (column < 0)
          return refused(at + "the sight book keeps the columns time, body, limb and hs only, not '" +
                         visibleText(f.text, quotedTextLimit) + "'");
        columns.push_back(column);
      }
      // Limb may be missing; the rows then keep it empty.
      for (const int needed : {0, 1, 3})
        if (std::find(columns.begin(), columns.end(), needed) == columns.end())
          return refused(at + "the header needs the columns time, body and hs");
      continue;
    }
    // Equal counts make it valid to index the fields by the header's columns below.
    if (fields->size() != columns.size())
      return refused(at + "expected " + std::to_string(columns.size()) + " fields, not " + std::to_string(fields->size()));
    SightRow row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string* cell = columns[i] == 0 ? &row.time : columns[i] == 1 ? &row.body : columns[i] == 2 ? &row.limb : &row.hs;
      *cell = (*fields)[i].text;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tarnwell
