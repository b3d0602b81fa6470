// The sight book's files and its longer pages on the console model: the save key, saving on
// leaving, a log that cannot be written (the reason in the status row, the screen kept), the plot
// key's sheet beside the log, the key-label row of Ctrl+T, and paging through more rows than the
// screen holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/KeyDecoder.h"
#include "plot/Drawings.h"
#include "sightbook/SightBook.h"
#include "tests/support/FakeDevices.h"

namespace tarnwell {
namespace {

using testing::ConsoleFixture;
using testing::keyOf;
using testing::scanKey;

const std::string enter = "\r";
const std::string ctrlS = "\x13", ctrlP = "\x10", ctrlC = "\x03", ctrlT = "\x14";

UtcTime fixedClock() { return UtcTime{2018, 7, 17, 23, 30, 0}; }

// The files the book writes, kept here; a failure when failWith is set.
struct Files {
  std::map<std::string, std::string> written;
  int writes = 0;
  std::string failWith;
  BookFiles at(const std::string& logPath) {
    return BookFiles{logPath, [this](const std::string& path, std::string_view bytes) -> Checked {
                       ++writes;
                       if (!failWith.empty()) return refused(failWith);
                       written[path] = std::string(bytes);
                       return passed;
                     }};
  }
};

SightBookSettings threeStarSettings() {
  SightBookSettings s;
  s.defaults[static_cast<std::size_t>(Setting::dr)] = "32 23.5N 055 44.3W";
  s.defaults[static_cast<std::size_t>(Setting::drTime)] = "2018-07-17T23:10:25Z";
  s.defaults[static_cast<std::size_t>(Setting::height)] = "3.1m";
  s.defaults[static_cast<std::size_t>(Setting::ie)] = "0.4 on";
  return s;
}

struct Book {
  ConsoleFixture f;
  Files files;
  SightBook book;
  explicit Book(const std::string& logPath = "day.csv", std::vector<SightRow> rows = {})
      : book(f.console, threeStarSettings(), std::move(rows), fixedClock, files.at(logPath)) {
    book.start();
  }
  SightBook::Outcome key(const std::string& k) { return book.feed(keyOf(k)); }
  void type(const std::string& text) {
    for (const char c : text) key(std::string(1, c));
  }
  void fields(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
      type(t);
      key(enter);
    }
  }
  std::string row(int r) const { return f.console.rowText(r); }
};

const std::vector<std::string> altair = {"23:10:25", "Alt", "", "21 29.3"};
const std::vector<std::string> spicaAndDubhe = {"23:10:25", "Spica", "", "40 01.1", "23:10:25", "Dubhe", "", "41 33.4"};

TEST(SightBookFiles, saveKeyTakesTheFieldAndWritesTheWholeLog) {
  Book b;
  b.fields(altair);
  b.type("23:12:00");  // typed, not yet taken: Ctrl+S takes it first
  EXPECT_EQ(b.key(ctrlS), SightBook::Outcome::More);
  ASSERT_EQ(b.files.written.count("day.csv"), 1u);
  EXPECT_EQ(b.files.written["day.csv"], b.book.logText());
  EXPECT_NE(b.files.written["day.csv"].find("2018-07-17T23:10:25Z,Altair,,21 29.3\n"), std::string::npos);
  EXPECT_NE(b.files.written["day.csv"].find("# --dr \"32 23.5N 055 44.3W\"\n"), std::string::npos);
  EXPECT_EQ(b.book.rows()[1].time, "2018-07-17T23:12:00Z");
  EXPECT_EQ(b.book.status(), "Saved day.csv");
  EXPECT_EQ(b.row(bookStatusRow), "Saved day.csv");
  EXPECT_FALSE(b.book.changed());
  // The focus stays where the typing was; nothing changed, nothing written again, and leaving
  // ends at once.
  EXPECT_EQ(b.book.focus(), (SightBook::Focus{true, Setting::dr, 1, RowField::time}));
  b.key(ctrlS);
  EXPECT_EQ(b.files.writes, 1);
  EXPECT_EQ(b.key(ctrlC), SightBook::Outcome::Ended);
  EXPECT_EQ(b.files.writes, 1);
}

TEST(SightBookFiles, aFieldThatCannotBeTakenIsNotSaved) {
  Book b;
  b.fields({"23:10:25", "Alt", ""});
  b.type("95 10.0");
  b.key(ctrlS);
  EXPECT_EQ(b.files.writes, 0);
  EXPECT_TRUE(b.book.status().starts_with("Hs: '95 10.0' outside")) << b.book.status();
  EXPECT_EQ(b.book.focus(), (SightBook::Focus{true, Setting::dr, 0, RowField::hs}));
}

TEST(SightBookFiles, leavingWithChangesSavesAndALogThatCannotBeWrittenKeepsTheScreen) {
  {
    Book b;
    b.fields(altair);
    EXPECT_EQ(b.key(ctrlC), SightBook::Outcome::Ended);
    EXPECT_EQ(b.files.written["day.csv"], b.book.logText());
  }
  Book b("/logs/day.csv");
  b.fields(altair);
  b.files.failWith = "Permission denied";
  b.key(ctrlS);
  const std::string refused = "Not saved: cannot write '/logs/day.csv': Permission denied";
  EXPECT_EQ(b.book.status(), refused);
  EXPECT_TRUE(b.book.changed());
  // Leaving: the save tried again and refused, the screen kept with the row; a second Ctrl+C
  // ends without saving.
  EXPECT_EQ(b.key(ctrlC), SightBook::Outcome::More);
  EXPECT_EQ(b.files.writes, 2);
  EXPECT_EQ(b.book.status(), "Ctrl+C again ends unsaved. " + refused);
  EXPECT_EQ(b.row(bookStatusRow), b.book.status().substr(0, consoleWidth));
  EXPECT_TRUE(b.row(bookFirstSightRow).starts_with("23:10:25 Altair")) << b.row(bookFirstSightRow);
  b.type("23:1");  // the screen still takes keys
  EXPECT_EQ(b.row(bookFirstSightRow + 1).substr(0, 4), "23:1");
  EXPECT_EQ(b.key(ctrlC), SightBook::Outcome::Ended);
  EXPECT_EQ(b.files.writes, 2);
  EXPECT_TRUE(b.files.written.empty());
}

TEST(SightBookFiles, withoutALogNothingIsSavedAndTheStatusSaysSo) {
  Book b("");
  b.fields(altair);
  b.key(ctrlS);
  EXPECT_EQ(b.book.status(), "Not saved: no log was named on the command line");
  b.key(ctrlP);
  EXPECT_EQ(b.book.status(), "No plot: no log was named, beside which to write it");
  EXPECT_EQ(b.files.writes, 0);
}

TEST(SightBookFiles, plotKeyWritesTheSheetOfTheFixBesideTheLog) {
  setDrawingsLoader(inProcessDrawings);
  Book b("logs/day.csv");
  b.fields(altair);
  // One sight gives a line of position, not a fix: no sheet of a fix to draw.
  b.key(ctrlP);
  EXPECT_TRUE(b.book.status().starts_with("No plot: ")) << b.book.status();
  EXPECT_EQ(b.files.writes, 0);
  b.fields(spicaAndDubhe);
  b.key(ctrlP);
  EXPECT_EQ(b.book.status(), "Plotted logs/day.svg");
  ASSERT_EQ(b.files.written.count("logs/day.svg"), 1u);
  const std::string& svg = b.files.written["logs/day.svg"];
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_GT(svg.size(), 1000u);
  EXPECT_TRUE(b.book.changed());  // the log itself is not saved by the plot
  b.files.failWith = "No space left on device";
  b.key(ctrlP);
  EXPECT_EQ(b.book.status(), "No plot: cannot write 'logs/day.svg': No space left on device");
}

TEST(SightBookFiles, plotPathIsBesideTheLog) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"day.csv", "day.svg"}, {"logs/day.csv", "logs/day.svg"}, {"log", "log.svg"},
      {"a.b/log", "a.b/log.svg"}, {".hidden", ".hidden.svg"}, {"logs/.csv", "logs/.csv.svg"}};
  for (const auto& [log, sheet] : cases) EXPECT_EQ(plotPathBeside(log), sheet) << log;
}

TEST(SightBookFiles, ctrlTShowsTheKeyLabelsUnderTheBookAndHidesThemAgain) {
  Book b;
  b.fields(altair);
  const std::vector<std::string> before = [&] {
    std::vector<std::string> rows;
    for (int r = 1; r < minimumRows; ++r) rows.push_back(b.row(r));
    return rows;
  }();
  EXPECT_EQ(b.row(minimumRows), "");
  b.key(ctrlT);
  EXPECT_TRUE(b.f.console.keyLabelsOn());
  EXPECT_TRUE(b.row(minimumRows).starts_with("1       2       3")) << b.row(minimumRows);
  for (int r = 1; r < minimumRows; ++r) EXPECT_EQ(b.row(r), before[static_cast<std::size_t>(r - 1)]) << r;
  b.fields({"23:11:00", "Spica"});  // the fields go on as before
  EXPECT_EQ(b.book.rows()[1].body, "Spica");
  b.key(ctrlT);
  EXPECT_FALSE(b.f.console.keyLabelsOn());
  EXPECT_EQ(b.row(minimumRows), "");
}

TEST(SightBookFiles, pagesShowRowsBeyondTheTenOnTheScreen) {
  // Twelve sights of a log, and the new row: thirteen rows.
  std::vector<SightRow> rows;
  for (int i = 0; i < 12; ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "2018-07-17T23:%02d:00Z", 10 + i);
    rows.push_back(SightRow{time, i % 2 ? "Spica" : "Altair", "", i % 2 ? "40 01.1" : "21 29.3"});
  }
  Book b("day.csv", rows);
  // The focus starts on the new row, the last ten rows shown: rows 4 to 13.
  EXPECT_EQ(b.book.focus(), (SightBook::Focus{true, Setting::dr, 12, RowField::time}));
  EXPECT_TRUE(b.row(bookFirstSightRow).starts_with("23:13:00 Spica")) << b.row(bookFirstSightRow);
  EXPECT_EQ(b.row(bookFirstSightRow + bookSightRows - 1), "");
  EXPECT_EQ(b.f.console.cursorRow(), bookFirstSightRow + bookSightRows - 1);
  b.key(scanKey(scan::pageUp));
  EXPECT_EQ(b.book.focus().row, 2u);
  EXPECT_TRUE(b.row(bookFirstSightRow).starts_with("23:12:00 Altair")) << b.row(bookFirstSightRow);
  EXPECT_EQ(b.f.console.cursorRow(), bookFirstSightRow);
  b.key(scanKey(scan::pageUp));
  EXPECT_EQ(b.book.focus().row, 0u);
  EXPECT_TRUE(b.row(bookFirstSightRow).starts_with("23:10:00 Altair")) << b.row(bookFirstSightRow);
  EXPECT_TRUE(b.row(bookFirstSightRow + 9).starts_with("23:19:00 Spica")) << b.row(bookFirstSightRow + 9);
  b.key(scanKey(scan::pageDown));
  EXPECT_EQ(b.book.focus().row, 10u);
  EXPECT_EQ(b.f.console.cursorRow(), bookFirstSightRow + 9);
  EXPECT_TRUE(b.row(bookFirstSightRow + 9).starts_with("23:20:00 Altair")) << b.row(bookFirstSightRow + 9);
  b.key(scanKey(scan::pageDown));  // no further than the last row
  EXPECT_EQ(b.book.focus().row, 12u);
  // A row's figures follow it onto the page: the twelfth row is worked.
  EXPECT_GT(b.row(bookFirstSightRow + 8).size(), 60u) << b.row(bookFirstSightRow + 8);
}

}  // namespace
}  // namespace tarnwell
