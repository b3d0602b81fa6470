// The sight book: the day's sights on one 80x25 console screen. The settings at the top (the fix
// command's options, each a field whose default stands in brackets, Enter keeping it), the sights
// as a table (time, body, limb and Hs typed; Ho, GHA, Dec, Hc, Zn, the intercept and, with a fix,
// the residual as soon as a row is complete), the fix of the sights so far at the bottom, a
// status row for the one-line refusal of a field, and a row naming the keys.
//
// Every field is a LineEdit (console/LineEdit.h) fed the keys meant for it; the book takes the
// keys that move between fields before the field sees them:
//   Tab, Down, Enter  the next field (Enter and Tab take the field first; Down the field below)
//   Shift+Tab, Up     the field before (Up: the field above)
//   PgUp, PgDn        a screen of rows up or down
//   Ins, Ctrl+Del     a blank row inserted above the focused one, the focused row deleted
//   Ctrl+S            the focused field taken, and the log saved whole
//   Ctrl+P            the focused field taken, and the plotting sheet of the fix written beside
//                     the log (the log's name with .svg in place of its extension)
//   Ctrl+C            the end of the run (the outcome Ended), the log saved first when it changed
// (Ctrl+T, the key labels, and the line editor's own keys go to the field.)
// A log that cannot be saved says why in the status row, and the screen stays: on leaving, the
// run ends only at a second Ctrl+C, which ends it without saving.
// A field that cannot be taken keeps the focus, its message in the status row.
//
// The figures are the fix command's: the book's log text (SightRow.h) read by the sight log's
// reader and worked by fixFromLog with the settings' options, the texts from FixReportText.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/LineEdit.h"
#include "fix/LogFix.h"
#include "runtime/Result.h"
#include "sightbook/SightBookSettings.h"
#include "sightbook/SightRow.h"

namespace tarnwell {

// Where the book draws (rows of the console, from 1).
inline constexpr int bookTitleRow = 1;
inline constexpr int bookHeaderRow = 6;
inline constexpr int bookFirstSightRow = 7;
inline constexpr int bookSightRows = 10;    // rows 7 to 16
inline constexpr int bookFixRow = 17;       // the heading, then the lines of the fix to row 22
inline constexpr int bookFixRows = 6;
inline constexpr int bookStatusRow = 23;
inline constexpr int bookHelpRow = 24;

// Where the book's files go: the log's path (empty: none was named, and nothing is saved), and
// the writer that puts a file's whole bytes in place (platform/WholeFile): passed when done, else
// refused with why not (the file as it was).
struct BookFiles {
  std::string logPath;
  std::function<Checked(const std::string& path, std::string_view bytes)> write;
};

// The plotting sheet's file beside a log: "day.csv" -> "day.svg", "log" -> "log.svg".
std::string plotPathBeside(const std::string& logPath);

class SightBook {
 public:
  enum class Outcome { More, Ended };
  using Clock = std::function<UtcTime()>;

  // A book of the rows given (a log's, or none) under the settings; the clock gives the time a
  // new row offers. Nothing is drawn before start().
  SightBook(Console& console, SightBookSettings settings, std::vector<SightRow> rows, Clock clock,
            BookFiles files = {});

  // Draws the whole screen and focuses the first field: the new row's time when the settings
  // have a DR, else the DR.
  void start();
  Outcome feed(Key key);

  // The field that has the focus: a setting (0 to settingCount - 1), or the row and the column.
  struct Focus {
    bool inTable = false;
    Setting setting = Setting::dr;
    std::size_t row = 0;
    RowField column = RowField::time;
    friend bool operator==(const Focus& a, const Focus& b) {
      return a.inTable == b.inTable && (a.inTable ? a.row == b.row && a.column == b.column : a.setting == b.setting);
    }
  };
  Focus focus() const { return focus_; }

  const SightBookSettings& settings() const { return settings_; }
  // The rows, the last one the new row being written (perhaps blank).
  const std::vector<SightRow>& rows() const { return rows_; }
  const std::string& status() const { return status_; }
  // The fix of the complete rows, or why there is none; nothing when the settings are refused or
  // no row is complete.
  const std::optional<Result<FixReport, LogRefusal>>& worked() const { return worked_; }
  // The book as a log (SightRow.h), as it would be saved now.
  std::string logText() const { return sightBookLogText(settings_, rows_); }
  // True when rows or settings changed since the book began or since markSaved.
  bool changed() const { return changed_; }
  void markSaved() { changed_ = false; }

  // The log written whole now: true when done (or nothing changed since the last save), else
  // false with the reason in the status row.
  bool save();
  // The plotting sheet of the current fix written beside the log: false, the reason in the
  // status row, when there is no fix, no log or the sheet cannot be drawn or written.
  bool plot();
  // The run is to end (Ctrl+C, a break): the log saved when it changed. False when that failed
  // (the reason in the status row, after the choice it leaves, the screen kept); a second leave then
  // ends without saving.
  bool leave();

  // The focus moved to a field, as the keys would move it (the field left is not taken). For the
  // redirected run, which answers the settings and then the new rows.
  void moveFocus(const Focus& f);

  // Takes a whole field's text as if typed into the focused field and Enter pressed: false (and
  // the message in the status row) when it was refused. The redirected run's answers.
  bool answer(const std::string& text);

 private:
  LineEdit& editOf(const Focus& f);
  std::string fieldText(const Focus& f) const;
  bool take();
  void moveTo(const Focus& f);
  void scrollToFocus();
  Focus next(const Focus& f) const;
  Focus previous(const Focus& f) const;
  UtcTime dayOf(std::size_t row) const;
  void rework();
  void ensureNewRow();
  void draw();
  void drawSettings();
  void drawRows();
  void drawFix();
  void drawStatus();
  void put(int row, int column, std::string_view text, int width = -1);
  void beginEdit(const std::optional<std::string>& text = std::nullopt);

  Console& console_;
  SightBookSettings settings_;
  std::vector<SightRow> rows_;
  Clock clock_;
  std::vector<std::unique_ptr<LineEdit>> settingEdits_;
  std::vector<std::unique_ptr<LineEdit>> rowEdits_;  // rowFieldCount a row
  Focus focus_;
  std::size_t topRow_ = 0;  // the first row shown
  std::string status_;
  std::optional<Result<FixReport, LogRefusal>> worked_;
  bool changed_ = false;
  bool refused_ = false;  // the last field taken was refused
  BookFiles files_;
  bool leaveRefused_ = false;  // a leave failed to save: the next one ends without saving
};

}  // namespace tarnwell
