// The worked form as a reader of the PDF sees it (pdftotext): each step's figure beside its name,
// equal to the JSON's figure of the same run rounded to 0.1' as printed; the published three-star
// example's form shows the published Ho, Hc and intercepts; the PDF, SVG and PNG are the same
// bytes for the same log; up to four sights a page, on A4 or Letter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

const std::string source = TARNWELL_SOURCE_DIR;

std::vector<std::string> threeStars(const std::vector<std::string>& more) {
  std::vector<std::string> a = {"fix", source + "/examples/three-star-fix.csv", "--dr", "32 23.5N 055 44.3W",
                                "--dr-time", "2018-07-17T23:10:25Z", "--ie", "0.4 on", "--height", "3.1m"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Degrees to 0.1' as the form prints them, worked here on their own: "21°29.3'".
std::string printed(double degrees, bool turn = false) {
  if (turn) degrees = std::fmod(std::fmod(degrees, 360) + 360, 360);
  const long long tenths = std::llround(std::fabs(degrees) * 600);
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld°%02lld.%lld'", degrees < 0 && tenths != 0 ? "-" : "", tenths / 600 % (turn ? 360 : 100000),
                tenths % 600 / 10, tenths % 10);
  return text;
}
std::string printedMinutes(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f'", degrees * 60);
  const std::string t = text;
  return t == "+0.0'" || t == "-0.0'" ? "0.0'" : t;
}
std::string printedDec(double degrees) { return (degrees < 0 ? "S " : "N ") + printed(std::fabs(degrees)); }

// Whether a line of the laid-out text holds the words in order, one or more spaces between each
// and the next (the form's columns), the last followed by a space or the end of its line when
// `endsThere`.
bool inOneLine(const std::string& text, const std::vector<std::string>& words, bool endsThere) {
  for (std::size_t start = text.find(words.front()); start != std::string::npos; start = text.find(words.front(), start + 1)) {
    std::size_t at = start + words.front().size();
    bool held = true;
    for (std::size_t k = 1; k < words.size() && held; ++k) {
      const std::size_t spaces = text.find_first_not_of(' ', at);
      held = spaces != std::string::npos && spaces > at && text.compare(spaces, words[k].size(), words[k]) == 0;
      at = spaces + words[k].size();
    }
    if (held && (!endsThere || at == text.size() || text[at] == ' ' || text[at] == '\n')) return true;
  }
  return false;
}

// The step's name with its figure after it on one line of the laid-out text.
bool shows(const std::string& text, const std::string& step, const std::string& value) {
  return inOneLine(text, {step, value}, true);
}

TEST(FixForm, EveryFigureOfTheFormIsTheJsonsRoundedAsPrinted) {
  testing::TempDirectory directory;
  const std::string pdf = directory.file("form.pdf");
  const testing::ProgramResult run = testing::runProgram(threeStars({"--json", "--form", pdf}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const std::string text = testing::shellOutput("pdftotext -layout '" + pdf + "' -");
  ASSERT_EQ(j["sights"].size(), 3u);
  for (const nlohmann::json& s : j["sights"]) {
    SCOPED_TRACE(s["body"].get<std::string>());
    const nlohmann::json& a = s["form"]["altitude"];
    const nlohmann::json& m = s["form"]["almanac"];
    const nlohmann::json& f = s["form"];
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Hs sextant", printed(a["hs"])},
        {"IC index corr.", printedMinutes(a["ie"])},
        {"Dip", printedMinutes(a["dip"])},
        {"Ha apparent", printed(a["ha"])},
        {"Main correction", printedMinutes(a["main"])},
        {"Additional corr.", printedMinutes(a["additional"])},
        {"Ho observed", printed(a["ho"])},
        {"GHA Aries 23h", printed(m["ghaHour"], true)},
        {"Increment", printed(m["increment"], true)},
        {"SHA", printed(m["sha"], true)},
        {"GHA", printed(m["gha"], true)},
        {"Dec 23h", printedDec(m["decHour"])},
        {"d correction", printedMinutes(m["d"])},
        {"Dec", printedDec(m["dec"])},
        {"LHA", printed(f["lha"], true)},
        {"Hc computed", printed(f["hc"])},
        {"Intercept", [&] {
           char t[32];
           std::snprintf(t, sizeof t, "%.1f nm", f["interceptNm"].get<double>());
           return std::string(t);
         }()},
    };
    for (const auto& [step, value] : steps) EXPECT_TRUE(shows(text, step, value)) << step << " " << value << "\n" << text;
  }
  EXPECT_NE(text.find("Fix 23:10:25 UTC 32°13.6'N 055°44.6'W"), std::string::npos) << text;
}

// Ho, Hc and the intercepts as "Principles of Celestial Navigation" prints them for the evening
// three-star fix of 17 July 2018 (examples/three-star-fix.csv).
TEST(FixForm, ThePublishedThreeStarFormShowsThePublishedHoHcAndIntercepts) {
  testing::TempDirectory directory;
  const std::string pdf = directory.file("form.pdf");
  const testing::ProgramResult run = testing::runProgram(threeStars({"--form", pdf}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = testing::shellOutput("pdftotext -layout '" + pdf + "' -");
  struct Published {
    const char *ho, *hc, *intercept, *way;
  };
  for (const Published& p : std::vector<Published>{{"21°23.3'", "21°19.8'", "3.5 nm", "toward"},
                                                   {"39°56.4'", "39°45.2'", "11.2 nm", "toward"},
                                                   {"41°28.8'", "41°33.9'", "5.1 nm", "away"}}) {
    EXPECT_TRUE(shows(text, "Ho observed", p.ho)) << p.ho;
    EXPECT_TRUE(shows(text, "Hc computed", p.hc)) << p.hc;
    EXPECT_TRUE(inOneLine(text, {"Intercept", p.intercept, p.way}, false))
        << p.intercept;
  }
}

TEST(FixForm, FourSightsAPageOnA4OrLetterTheSameBytesEachTime) {
  testing::TempDirectory directory;
  // Five sights: two pages.
  const std::string log = directory.file("five.csv");
  {
    FILE* f = std::fopen(log.c_str(), "w");
    std::fputs("time,body,limb,hs\n"
               "2018-07-17T23:10:25Z,Altair,,21 29.3\n2018-07-17T23:10:25Z,Spica,,40 01.1\n"
               "2018-07-17T23:10:25Z,Dubhe,,41 33.4\n2018-07-17T23:12:00Z,Altair,,21 49.0\n"
               "2018-07-17T23:13:00Z,Spica,,39 55.0\n",
               f);
    std::fclose(f);
  }
  struct Case {
    const char* paper;
    const char* size;
  };
  for (const Case& c : std::vector<Case>{{"a4", "595.276 x 841.89 pts (A4)"}, {"letter", "612 x 792 pts (letter)"}}) {
    std::vector<std::string> arguments = threeStars({"--paper", c.paper});
    arguments[1] = log;
    const std::string pdf = directory.file(std::string("form-") + c.paper + ".pdf");
    std::vector<std::string> withPdf = arguments;
    withPdf.insert(withPdf.end(), {"--form", pdf});
    ASSERT_EQ(testing::runProgram(withPdf).status, 0);
    const std::string info = testing::shellOutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    for (const char* extension : {".pdf", ".svg", ".png"}) {
      const std::string first = directory.file(std::string("a") + extension), second = directory.file(std::string("b") + extension);
      std::vector<std::string> a = arguments, b = arguments;
      a.insert(a.end(), {"--form", first});
      b.insert(b.end(), {"--form", second, "--plot", directory.file("sheet.svg")});  // another drawing first
      ASSERT_EQ(testing::runProgram(a).status, 0);
      ASSERT_EQ(testing::runProgram(b).status, 0);
      EXPECT_EQ(testing::readFile(first), testing::readFile(second)) << extension;
      EXPECT_GT(testing::readFile(first).size(), 1000u) << extension;
    }
  }
}

}  // namespace
}  // namespace tarnwell
