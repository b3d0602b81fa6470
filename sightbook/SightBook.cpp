#include "sightbook/SightBook.h"

#include <algorithm>
#include <array>

#include "console/KeyDecoder.h"
#include "fix/FixReportText.h"
#include "fix/FixSheet.h"
#include "plot/Drawings.h"
#include "runtime/TextLines.h"
#include "runtime/VisibleText.h"
#include "sightlog/SightLog.h"

namespace tarnwell {

namespace {

struct Place {
  int row, labelColumn, column, width;
};

// The settings' places, in the order of Setting.
constexpr std::array<Place, settingCount> settingPlaces = {{
    {2, 1, 4, 24},    // DR
    {2, 29, 37, 22},  // DR time
    {2, 60, 72, 9},   // Sight error
    {3, 1, 8, 7},     // Course
    {3, 16, 22, 7},   // Speed
    {3, 30, 44, 8},   // Height of eye
    {3, 53, 65, 10},  // Index error
    {4, 1, 9, 12},    // Horizon
    {4, 22, 34, 7},   // Temperature
    {4, 42, 51, 8},   // Pressure
}};

// The fix's own defaults, as the brackets show them when the command line gives none.
constexpr std::array<std::string_view, settingCount> fixDefaults = {"no DR", "fix time", "1", "0", "0",
                                                                    "0m",    "0",        "sea", "10", "1010"};

// The table's columns: the four typed, then the figures.
constexpr std::array<Place, rowFieldCount> rowPlaces = {{
    {0, 1, 1, 8},    // time: the time of day
    {0, 10, 10, 8},  // body
    {0, 19, 19, 2},  // limb: LL, UL
    {0, 22, 22, 7},  // hs
}};
// The figures as the fix's table writes them, one blank between them, to column 80.
constexpr int hoColumn = 30, ghaColumn = 38, decColumn = 47, hcColumn = 56, znColumn = 64, interceptColumn = 70,
              residualColumn = 76;
constexpr std::size_t clockStart = 11, clockLength = 8;  // of "2018-07-17T23:10:25Z"

const Place& placeOf(Setting s) { return settingPlaces[static_cast<std::size_t>(s)]; }
const Place& placeOf(RowField f) { return rowPlaces[static_cast<std::size_t>(f)]; }

std::string limbShown(const std::string& limb) { return limb == "lower" ? "LL" : limb == "upper" ? "UL" : ""; }

std::string clockOf(const std::string& iso) {
  return iso.size() >= clockStart + clockLength ? iso.substr(clockStart, clockLength) : iso;
}

// A body's name cut to its column with a full stop, as the fix's table cuts it.
std::string bodyShown(const std::string& name, std::size_t width) {
  if (name.size() <= width) return name;
  std::string cut = name.substr(0, width - 1);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + ".";
}

constexpr std::string_view helpText =
    "Tab: next  Ins/Ctrl+Del: add/delete row  Ctrl+S: save  Ctrl+P: plot  Ctrl+C: end";

constexpr unsigned char saveKey = 0x13;  // Ctrl+S
constexpr unsigned char plotKey = 0x10;  // Ctrl+P

}  // namespace

std::string plotPathBeside(const std::string& logPath) {
  const std::size_t slash = logPath.rfind('/');
  const std::size_t dot = logPath.rfind('.');
  const bool extension = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  return (extension ? logPath.substr(0, dot) : logPath) + ".svg";
}

SightBook::SightBook(Console& console, SightBookSettings settings, std::vector<SightRow> rows, Clock clock,
                     BookFiles files)
    : console_(console),
      settings_(std::move(settings)),
      rows_(std::move(rows)),
      clock_(std::move(clock)),
      files_(std::move(files)) {
  for (std::size_t i = 0; i < settingCount; ++i) settingEdits_.push_back(std::make_unique<LineEdit>(console_));
  for (std::size_t i = 0; i < rows_.size() * rowFieldCount; ++i) rowEdits_.push_back(std::make_unique<LineEdit>(console_));
  ensureNewRow();
  rework();
  focus_.inTable = !settings_.valueOf(Setting::dr).empty();
  focus_.row = rows_.size() - 1;
}

void SightBook::ensureNewRow() {
  if (!rows_.empty() && rows_.back().time.empty() && rows_.back().body.empty() && rows_.back().limb.empty() &&
      rows_.back().hs.empty())
    return;
  rows_.emplace_back();
  for (int i = 0; i < rowFieldCount; ++i) rowEdits_.push_back(std::make_unique<LineEdit>(console_));
}

LineEdit& SightBook::editOf(const Focus& f) {
  if (!f.inTable) return *settingEdits_[static_cast<std::size_t>(f.setting)];
  return *rowEdits_[f.row * rowFieldCount + static_cast<std::size_t>(f.column)];
}

// The text a field's edit begins with.
std::string SightBook::fieldText(const Focus& f) const {
  if (!f.inTable) return settings_.typed[static_cast<std::size_t>(f.setting)];
  const SightRow& row = rows_[f.row];
  switch (f.column) {
    case RowField::time: return clockOf(row.time);
    case RowField::body: return row.body;
    case RowField::limb: return limbShown(row.limb);
    case RowField::hs: return row.hs;
  }
  return {};
}

UtcTime SightBook::dayOf(std::size_t row) const {
  for (std::size_t r = row; r-- > 0;)
    if (const Result<UtcTime> t = parseUtcTime(rows_[r].time)) return *t;
  if (const Result<UtcTime> t = parseUtcTime(settings_.valueOf(Setting::drTime))) return *t;
  return clock_();
}

// The first row shown keeps the focused row on the screen.
void SightBook::scrollToFocus() {
  if (!focus_.inTable) return;
  focus_.row = std::min(focus_.row, rows_.size() - 1);
  if (focus_.row < topRow_) topRow_ = focus_.row;
  if (focus_.row >= topRow_ + bookSightRows) topRow_ = focus_.row + 1 - bookSightRows;
}

void SightBook::start() {
  Console::Batch batch(console_);
  scrollToFocus();
  console_.clear();
  draw();
  beginEdit();
}

void SightBook::put(int row, int column, std::string_view text, int width) {
  const std::size_t room = static_cast<std::size_t>(consoleWidth - column + 1);
  const std::size_t count = std::min(width < 0 ? text.size() : static_cast<std::size_t>(width), room);
  for (std::size_t i = 0; i < count; ++i)
    console_.putCell(row, column + static_cast<int>(i), i < text.size() ? static_cast<unsigned char>(text[i]) : blankCell);
}

void SightBook::draw() {
  put(bookTitleRow, 1, "TARNWELL SIGHT BOOK", consoleWidth);
  drawSettings();
  put(5, 1, "", consoleWidth);
  std::string header(consoleWidth, ' ');
  auto label = [&](int column, std::string_view text) { header.replace(static_cast<std::size_t>(column - 1), text.size(), text); };
  label(placeOf(RowField::time).column, "Time");
  label(placeOf(RowField::body).column, "Body");
  label(placeOf(RowField::limb).column, "Li");
  label(placeOf(RowField::hs).column, "Hs");
  label(hoColumn, "Ho");
  label(ghaColumn, "GHA");
  label(decColumn, "Dec");
  label(hcColumn, "Hc");
  label(znColumn, "Zn");
  label(interceptColumn + 2, "Int");
  label(residualColumn + 1, "Res");
  put(bookHeaderRow, 1, header);
  drawRows();
  drawFix();
  drawStatus();
  put(bookHelpRow, 1, helpText, consoleWidth);
}

void SightBook::drawSettings() {
  for (int row = 2; row <= 4; ++row) put(row, 1, "", consoleWidth);
  for (std::size_t i = 0; i < settingCount; ++i) {
    const Setting s = static_cast<Setting>(i);
    const Place& p = settingPlaces[i];
    put(p.row, p.labelColumn, settingName(s).label);
    const std::string& def = settings_.defaultOf(s);
    const std::string shown = !settings_.typed[i].empty() ? settings_.typed[i]
                                                          : "[" + (def.empty() ? std::string(fixDefaults[i]) : def) + "]";
    put(p.row, p.column, shown, p.width);
  }
}

void SightBook::drawRows() {
  // The lines of the fix, in the order of the complete rows.
  std::vector<int> lineOf(rows_.size(), -1);
  int complete = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (rows_[r].complete()) lineOf[r] = complete++;
  const FixReport* report = worked_ && worked_->ok() ? &worked_->value() : nullptr;
  for (int i = 0; i < bookSightRows; ++i) {
    const int screenRow = bookFirstSightRow + i;
    put(screenRow, 1, "", consoleWidth);
    const std::size_t r = topRow_ + static_cast<std::size_t>(i);
    if (r >= rows_.size()) continue;
    const SightRow& row = rows_[r];
    put(screenRow, placeOf(RowField::time).column, clockOf(row.time), placeOf(RowField::time).width);
    put(screenRow, placeOf(RowField::body).column, bodyShown(row.body, static_cast<std::size_t>(placeOf(RowField::body).width)), placeOf(RowField::body).width);
    put(screenRow, placeOf(RowField::limb).column, limbShown(row.limb), placeOf(RowField::limb).width);
    put(screenRow, placeOf(RowField::hs).column, row.hs, placeOf(RowField::hs).width);
    if (report && lineOf[r] >= 0 && static_cast<std::size_t>(lineOf[r]) < report->result.lines.size()) {
      const SightFigures f = sightFigures(*report, static_cast<std::size_t>(lineOf[r]));
      put(screenRow, hoColumn, f.ho);
      put(screenRow, ghaColumn, f.gha);
      put(screenRow, decColumn, f.dec);
      put(screenRow, hcColumn, f.hc);
      put(screenRow, znColumn, f.zn);
      put(screenRow, interceptColumn, f.intercept);
      put(screenRow, residualColumn, f.residual);
    }
  }
}

void SightBook::drawFix() {
  std::vector<std::string> lines;
  const Result<LogFixOptions> options = logFixOptions(settings_);
  if (!options) {
    lines.push_back("No fix: " + options.why().message);
  } else if (!worked_) {
    lines.push_back("No sights yet: type a row's time, body, limb and Hs.");
  } else if (worked_->ok()) {
    const FixReport& report = worked_->value();
    lines.push_back(fixHeading(report.result) + " at " + dateText(report.result.at) + " " + clockText(report.result.at) +
                    " UTC");
    for (std::string& line : linesOf(fixOutcomeLines(report))) lines.push_back(std::move(line));
  } else {
    const LogRefusal& refusal = worked_->why();
    if (refusal.reason) lines.push_back("No fix: " + *refusal.reason);
    for (const LogError& e : refusal.problems) lines.push_back("No fix: " + describeLogError("the book", e));
  }
  for (int i = 0; i < bookFixRows; ++i)
    put(bookFixRow + i, 1, static_cast<std::size_t>(i) < lines.size() ? lines[static_cast<std::size_t>(i)] : "", consoleWidth);
}

void SightBook::drawStatus() { put(bookStatusRow, 1, status_, consoleWidth); }

void SightBook::beginEdit(const std::optional<std::string>& text) {
  int row = 0, column = 0, width = 0;
  if (focus_.inTable) {
    const Place& p = placeOf(focus_.column);
    row = bookFirstSightRow + static_cast<int>(focus_.row - topRow_);
    column = p.column;
    width = p.width;
  } else {
    const Place& p = placeOf(focus_.setting);
    row = p.row;
    column = p.column;
    width = p.width;
  }
  put(row, column, "", width);
  console_.setCursor(row, column);
  editOf(focus_).start(text ? *text : fieldText(focus_));
}

void SightBook::rework() {
  worked_.reset();
  const Result<LogFixOptions> options = logFixOptions(settings_);
  if (!options || std::none_of(rows_.begin(), rows_.end(), [](const SightRow& r) { return r.complete(); })) return;
  const SightLogResult log = parseSightLog(logText(), settingsHorizon(settings_));
  worked_ = fixFromLog(log, *options);
}

// Takes the focused field's text: false, with the status row saying why, when it is refused.
bool SightBook::take() {
  refused_ = true;
  const std::string text = editOf(focus_).text();
  if (!focus_.inTable) {
    const std::size_t i = static_cast<std::size_t>(focus_.setting);
    if (const Checked check = checkSetting(focus_.setting, text); !check) {
      status_ = visibleText(check.why().message);
      return false;
    }
    if (settings_.typed[i] != text) {
      settings_.typed[i] = text;
      changed_ = true;
      rework();
    }
    status_.clear();
    refused_ = false;
    return true;
  }
  SightRow& row = rows_[focus_.row];
  std::string* cell = focus_.column == RowField::time   ? &row.time
                      : focus_.column == RowField::body ? &row.body
                      : focus_.column == RowField::limb ? &row.limb
                                                        : &row.hs;
  if (text == fieldText(focus_)) {  // unchanged: kept as it stands
    status_.clear();
    refused_ = false;
    return true;
  }
  std::string taken;
  if (!text.empty() || focus_.column == RowField::limb) {
    const Result<std::string> t = takeRowField(focus_.column, text, dayOf(focus_.row), settingsHorizon(settings_));
    if (!t) {
      status_ = visibleText(t.why().message);
      return false;
    }
    taken = *t;
  }
  *cell = taken;
  changed_ = true;
  status_.clear();
  ensureNewRow();
  rework();
  refused_ = false;
  return true;
}

SightBook::Focus SightBook::next(const Focus& f) const {
  Focus n = f;
  if (!f.inTable) {
    if (static_cast<std::size_t>(f.setting) + 1 < settingCount) {
      n.setting = static_cast<Setting>(static_cast<std::size_t>(f.setting) + 1);
    } else {
      n.inTable = true;
      n.row = 0;
      n.column = RowField::time;
    }
    return n;
  }
  if (static_cast<int>(f.column) + 1 < rowFieldCount) {
    n.column = static_cast<RowField>(static_cast<int>(f.column) + 1);
  } else if (f.row + 1 < rows_.size()) {
    n.row = f.row + 1;
    n.column = RowField::time;
  }
  return n;
}

SightBook::Focus SightBook::previous(const Focus& f) const {
  Focus p = f;
  if (!f.inTable) {
    if (f.setting != Setting::dr) p.setting = static_cast<Setting>(static_cast<std::size_t>(f.setting) - 1);
    return p;
  }
  if (f.column != RowField::time) {
    p.column = static_cast<RowField>(static_cast<int>(f.column) - 1);
  } else if (f.row > 0) {
    p.row = f.row - 1;
    p.column = RowField::hs;
  } else {
    p.inTable = false;
    p.setting = static_cast<Setting>(settingCount - 1);
  }
  return p;
}

void SightBook::moveTo(const Focus& f) {
  focus_ = f;
  scrollToFocus();
  draw();
  beginEdit();
}

bool SightBook::save() {
  if (!changed_) return true;
  if (files_.logPath.empty() || !files_.write) {
    status_ = "Not saved: no log was named on the command line";
    drawStatus();
    return false;
  }
  const std::string text = logText();
  if (const Checked written = files_.write(files_.logPath, text); !written) {
    status_ = visibleText("Not saved: cannot write '" + files_.logPath + "': " + written.why().message);
    drawStatus();
    return false;
  }
  changed_ = false;
  status_ = visibleText("Saved " + files_.logPath);
  drawStatus();
  return true;
}

bool SightBook::plot() {
  auto refuse = [this](const std::string& why) {
    status_ = visibleText("No plot: " + why);
    drawStatus();
    return false;
  };
  if (files_.logPath.empty() || !files_.write) return refuse("no log was named, beside which to write it");
  if (!worked_ || !worked_->ok()) return refuse("no fix yet");
  const FixReport& report = worked_->value();
  if (!report.result.fix) return refuse(fixHeading(report.result));
  const std::string path = plotPathBeside(files_.logPath);
  const Result<const Drawings*> drawing = drawings();
  if (!drawing) return refuse(drawing.why().message);
  const PlotRendering drawn = (*drawing)->plotSheet(plotSheetOf(report), path);
  if (!drawn) return refuse(drawn.why().message);
  if (const Checked written = files_.write(path, drawn->bytes); !written)
    return refuse("cannot write '" + path + "': " + written.why().message);
  status_ = visibleText("Plotted " + path);
  drawStatus();
  return true;
}

bool SightBook::leave() {
  if (!changed_ || files_.logPath.empty() || leaveRefused_) return true;
  if (save()) return true;
  leaveRefused_ = true;
  // The choice first, where a long reason cut at the screen's edge cannot hide it.
  status_ = "Ctrl+C again ends unsaved. " + status_;
  drawStatus();
  return false;
}

void SightBook::moveFocus(const Focus& f) {
  Console::Batch batch(console_);
  editOf(focus_).stop();
  moveTo(f);
}

bool SightBook::answer(const std::string& text) {
  Console::Batch batch(console_);
  editOf(focus_).stop();
  beginEdit(text);
  feed(Key::character('\r'));
  return !refused_;
}

SightBook::Outcome SightBook::feed(Key key) {
  Console::Batch batch(console_);
  LineEdit& edit = editOf(focus_);
  if (key.kind == Key::Kind::Scan) {
    switch (key.code) {
      case scan::shiftTab:
        if (take()) moveTo(previous(focus_)); else { drawStatus(); edit.focus(); }
        return Outcome::More;
      case scan::up:
      case scan::down: {
        if (!take()) {
          drawStatus();
          edit.focus();
          return Outcome::More;
        }
        Focus f = focus_;
        if (f.inTable) {
          if (key.code == scan::down && f.row + 1 < rows_.size()) f.row += 1;
          else if (key.code == scan::up && f.row > 0) f.row -= 1;
          else if (key.code == scan::up) f = previous(Focus{true, Setting::dr, 0, RowField::time});
        } else {
          f = key.code == scan::down ? next(f) : previous(f);
        }
        moveTo(f);
        return Outcome::More;
      }
      case scan::pageUp:
      case scan::pageDown: {
        if (!focus_.inTable) return Outcome::More;
        if (!take()) { drawStatus(); edit.focus(); return Outcome::More; }
        Focus f = focus_;
        f.row = key.code == scan::pageDown ? std::min(f.row + bookSightRows, rows_.size() - 1)
                                           : (f.row >= bookSightRows ? f.row - bookSightRows : 0);
        moveTo(f);
        return Outcome::More;
      }
      case scan::insert:
        if (!focus_.inTable) break;
        edit.stop();
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(focus_.row), SightRow{});
        for (int i = 0; i < rowFieldCount; ++i) rowEdits_.push_back(std::make_unique<LineEdit>(console_));
        changed_ = true;
        status_.clear();
        rework();
        moveTo(Focus{true, Setting::dr, focus_.row, RowField::time});
        return Outcome::More;
      case scan::ctrlDelete:
        if (!focus_.inTable) return Outcome::More;
        edit.stop();
        if (focus_.row + 1 < rows_.size()) {
          rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(focus_.row));
          rowEdits_.resize(rows_.size() * rowFieldCount);
          changed_ = true;
          rework();
        } else {
          rows_.back() = SightRow{};
        }
        status_.clear();
        moveTo(Focus{true, Setting::dr, focus_.row, RowField::time});
        return Outcome::More;
      default: break;
    }
  } else if (key.is('\t')) {
    if (take()) moveTo(next(focus_)); else { drawStatus(); edit.focus(); }
    return Outcome::More;
  } else if (key.is(static_cast<char>(saveKey)) || key.is(static_cast<char>(plotKey))) {
    // The field taken and shown as taken, then the file written; the edit goes on where it was.
    if (take()) {
      moveTo(focus_);
      if (key.is(static_cast<char>(saveKey))) save(); else plot();
    } else {
      drawStatus();
    }
    editOf(focus_).focus();
    return Outcome::More;
  }
  const LineEdit::Outcome outcome = edit.feed(key);
  if (outcome == LineEdit::Outcome::Cancelled) {
    if (leave()) return Outcome::Ended;
    beginEdit(edit.text());
    return Outcome::More;
  }
  if (outcome == LineEdit::Outcome::Done) {
    // Enter on a new row's empty time takes the clock's.
    if (focus_.inTable && focus_.column == RowField::time && edit.text().empty() && rows_[focus_.row].time.empty()) {
      rows_[focus_.row].time = isoTimeText(clock_(), 0);
      changed_ = true;
      refused_ = false;
      status_.clear();
      ensureNewRow();
      moveTo(next(focus_));
      return Outcome::More;
    }
    if (take()) {
      moveTo(next(focus_));
    } else {
      drawStatus();
      beginEdit(edit.text());
    }
  }
  return Outcome::More;
}

}  // namespace tarnwell
