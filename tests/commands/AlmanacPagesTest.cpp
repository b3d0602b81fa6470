// The almanac's printed pages: the number of pages for a span up to a year, one opening read back
// with pdftotext, the same bytes each time on either paper, and the refusals (nothing written).
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/DailyEvents.h"
#include "almanac/DayPage.h"
#include "commands/AlmanacEvents.h"
#include "commands/Command.h"
#include "tests/commands/InProcessCommand.h"
#include "quantities/DegMin.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::CommandRun;
using testing::runAlmanac;

// The words of a text, one blank between each.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word, joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

std::string pdfFile(const testing::TempDirectory& directory, const std::string& bytes) {
  const std::string path = directory.file("pages.pdf");
  testing::saveFile(path, bytes);
  return path;
}

bool havePoppler() {
  return !testing::shellOutput("command -v pdfinfo").empty() && !testing::shellOutput("command -v pdftotext").empty();
}

TEST(AlmanacPages, TwoPagesForEveryThreeDaysUpToAYear) {
  if (!havePoppler()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  const struct {
    const char* from;
    const char* to;
    int pages;
    const char* said;  // the line on standard output, before ", to FILE"
  } cases[] = {
      {"2027-01-01", "2027-01-01", 2, "2 pages, 1 opening of three days from 2027-01-01 to 2027-01-03"},  // one day: its opening
      {"2027-01-01", "2027-01-03", 2, "2 pages, 1 opening of three days from 2027-01-01 to 2027-01-03"},
      {"2027-01-01", "2027-01-04", 4, "4 pages, 2 openings of three days from 2027-01-01 to 2027-01-06"},
      {"2028-01-01", "2028-12-31", 244, "244 pages, 122 openings of three days from 2028-01-01 to 2028-12-31"},  // a leap year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    testing::TempDirectory directory;
    const CommandRun run = runAlmanac({"--pdf", directory.file("a.pdf"), "--from", c.from, "--to", c.to});
    ASSERT_EQ(run.status, exitCommandOk) << run.err;
    ASSERT_EQ(run.pending.size(), 1u);
    EXPECT_EQ(run.pending[0].target, directory.file("a.pdf"));
    EXPECT_EQ(run.out, std::string(c.said) + ", to " + directory.file("a.pdf") + "\n");
    const std::string info = testing::shellOutput("pdfinfo '" + pdfFile(directory, run.pending[0].bytes) + "'");
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  }
}

TEST(AlmanacPages, AnOpeningReadsBackAsTheAlmanacsValues) {
  if (!havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  testing::TempDirectory directory;
  const CommandRun run = runAlmanac({"--pdf", directory.file("a.pdf"), "--from", "2027-01-01", "--to", "2027-01-03"});
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const std::string path = pdfFile(directory, run.pending[0].bytes);
  const std::string left = words(testing::shellOutput("pdftotext -layout -f 1 -l 1 '" + path + "' -"));
  const std::string right = words(testing::shellOutput("pdftotext -layout -f 2 -l 2 '" + path + "' -"));
  const DayPage first = computeDayPage({2027, 1, 1, 0, 0, 0}, 0).value();
  const DailyEvents events = computeDailyEvents({2027, 1, 2, 0, 0, 0});
  for (const std::string* page : {&left, &right}) {
    EXPECT_EQ(page->find("2027 JANUARY 1, 2, 3 (FRI., SAT., SUN.)"), 0u) << *page;
  }
  // The first hour of the left-hand page: Aries and Venus; a star; the foot.
  EXPECT_NE(left.find("01 00 " + hourAngleText(first.hours[0].ghaAries) + " " +
                      words(hourAngleText(first.hours[0].planets[0].gha)) + " " +
                      words(declinationText(first.hours[0].planets[0].dec, false))),
            std::string::npos)
      << left;
  EXPECT_NE(left.find("Sirius"), std::string::npos);
  EXPECT_NE(left.find("Mer.pass. " + timeAfterDayText(events.days[1], events.ariesPassage)), std::string::npos);
  EXPECT_NE(left.find("Page 1"), std::string::npos);
  // The right-hand page: the Sun at 00h of the first day, the 40 N sunrise row and the page's foot.
  EXPECT_NE(right.find("01 00 " + words(hourAngleText(first.hours[0].sun.gha)) + " " +
                       words(declinationText(first.hours[0].sun.dec, false))),
            std::string::npos)
      << right;
  const LatitudeEvents& north40 = events.latitudes[13];
  ASSERT_EQ(north40.lat, 40);
  std::string row = "40 N " + eventCellText(north40.nauticalDawn, events.days[1], true) + " " +
                    eventCellText(north40.civilDawn, events.days[1], true) + " " +
                    eventCellText(north40.sunrise, events.days[1], false);
  for (std::size_t d = 0; d < pageDays; ++d) row += " " + eventCellText(north40.moonrise[d], events.days[d], false);
  EXPECT_NE(right.find(words(row)), std::string::npos) << row << "\n" << right;
  EXPECT_NE(right.find("Page 2"), std::string::npos);
}

TEST(AlmanacPages, TheSameBytesEachTimeOnA4OrLetter) {
  if (!havePoppler()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  const std::vector<std::string> a4 = {"--pdf", "x.pdf", "--from", "2027-06-01", "--to", "2027-06-03"};
  const CommandRun once = runAlmanac(a4), again = runAlmanac(a4);
  ASSERT_EQ(once.status, exitCommandOk) << once.err;
  EXPECT_EQ(once.pending[0].bytes, again.pending[0].bytes);
  std::vector<std::string> letter = a4;
  letter.insert(letter.end(), {"--paper", "letter"});
  const CommandRun onLetter = runAlmanac(letter);
  ASSERT_EQ(onLetter.status, exitCommandOk) << onLetter.err;
  testing::TempDirectory directory;
  EXPECT_NE(testing::shellOutput("pdfinfo '" + pdfFile(directory, onLetter.pending[0].bytes) + "'").find("612 x 792 pts (letter)"),
            std::string::npos);
}

TEST(AlmanacPages, BadInputIsRefusedAndNothingIsWritten) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--pdf", "x.pdf", "--from", "2027-01-01"}, "--pdf needs --from DATE and --to DATE"},
      {{"--pdf", "x.pdf", "--from", "2027-01-05", "--to", "2027-01-01"}, "--to: 2027-01-01 is before --from"},
      {{"--pdf", "x.pdf", "--from", "2027-01-01", "--to", "2028-01-02"}, "at most a year (366 days) of pages, not 367"},
      {{"--pdf", "x.pdf", "--from", "1799-12-31", "--to", "1800-01-02"}, "--from: 1799-12-31 is outside"},
      {{"--pdf", "x.pdf", "--from", "2200-12-30", "--to", "2200-12-31"}, "outside the almanac's years"},
      {{"--pdf", "x.pdf", "--from", "2027-01-01", "--to", "2027-01-03", "--paper", "a5"}, "--paper: a4 or letter"},
      {{"--pdf", " ", "--from", "2027-01-01", "--to", "2027-01-03"}, "--pdf: an empty value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = runAlmanac(c.arguments);
    EXPECT_EQ(run.status, exitCommandBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.pending.empty());
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
  // The real program: a file that cannot be made is one line and status 1, with nothing left
  // behind; a refused request leaves an existing file as it was.
  testing::TempDirectory directory;
  const std::string missing = directory.file("no-such-directory/pages.pdf");
  const testing::ProgramResult unwritable =
      testing::runProgram({"almanac", "--pdf", missing, "--from", "2027-01-01", "--to", "2027-01-03"});
  EXPECT_EQ(unwritable.status, exitCommandFailure);
  EXPECT_EQ(unwritable.out, "");
  EXPECT_EQ(unwritable.err, "tarnwell almanac: cannot write the almanac pages '" + missing +
                                "': No such file or directory\n");
  EXPECT_TRUE(directory.names().empty());
  const std::string kept = directory.file("kept.pdf");
  testing::saveFile(kept, "the old pages");
  const testing::ProgramResult refused =
      testing::runProgram({"almanac", "--pdf", kept, "--from", "2027-01-01", "--to", "2027-01-03", "--paper", "a5"});
  EXPECT_EQ(refused.status, exitCommandBadInput);
  EXPECT_EQ(testing::readFile(kept), "the old pages");
  EXPECT_EQ(directory.names(), std::vector<std::string>{"kept.pdf"});
}

}  // namespace
}  // namespace tarnwell
