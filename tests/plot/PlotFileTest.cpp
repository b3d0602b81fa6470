// The sheet's file drawn in memory: the format by the extension, the same bytes every time, and
// a name or a sheet that cannot be drawn refused in one line. (Writing the bytes to the file, whole
// or not at all, is the platform's: tests/platform/WholeFileTest.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/PlotSheet.h"
#include "tests/plot/ExampleSheets.h"

namespace tarnwell {
namespace {

TEST(PlotFile, TheExtensionChoosesTheFormat) {
  const std::pair<const char*, std::optional<PlotFormat>> cases[] = {
      {"sheet.svg", PlotFormat::Svg}, {"a/b/sheet.PDF", PlotFormat::Pdf}, {"x.Png", PlotFormat::Png},
      {"sheet.txt", std::nullopt},    {"sheet", std::nullopt},            {"dir.svg/sheet", std::nullopt},
      {".svg", PlotFormat::Svg},      {"sheet.svg.bak", std::nullopt},    {"", std::nullopt}};
  for (const auto& [path, format] : cases) {
    SCOPED_TRACE(path);
    const Result<PlotFormat> got = plotFormatFor(path);
    ASSERT_EQ(got.ok(), format.has_value());
    if (got) EXPECT_EQ(*got, *format);
    else EXPECT_EQ(got.why().message, "the name must end in .svg, .pdf or .png");
  }
}

TEST(PlotFile, EachFormatIsDrawnWhole) {
  const std::pair<const char*, std::string> cases[] = {
      {"sheet.svg", "<?xml"}, {"sheet.pdf", "%PDF-"}, {"sheet.png", "\x89PNG\r\n\x1a\n"}};
  for (const auto& [name, magic] : cases) {
    SCOPED_TRACE(name);
    const PlotRendering result = renderPlotSheet(testing::threeStarSheet(), name);
    ASSERT_TRUE(result.ok()) << result.why().message;
    const std::string& content = result->bytes;
    EXPECT_EQ(content.substr(0, magic.size()), magic);
    if (std::string(name) == "sheet.svg") {
      EXPECT_NE(content.find("</svg>"), std::string::npos);
    }
    if (std::string(name) == "sheet.pdf") {
      EXPECT_NE(content.find("%%EOF"), std::string::npos);
    }
    if (std::string(name) == "sheet.png") {
      // The image's last chunk, whole.
      EXPECT_EQ(content.substr(content.size() - 8, 4), "IEND");
    }
  }
}

TEST(PlotFile, TheSameSheetGivesTheSameBytes) {
  for (const char* extension : {".svg", ".pdf", ".png"}) {
    for (const auto& make : {testing::threeStarSheet, testing::runningFixSheet}) {
      SCOPED_TRACE(extension);
      const PlotRendering first = renderPlotSheet(make(), std::string("first") + extension);
      const PlotRendering second = renderPlotSheet(make(), std::string("dir/second") + extension);
      ASSERT_TRUE(first.ok()) << first.why().message;
      ASSERT_TRUE(second.ok()) << second.why().message;
      EXPECT_FALSE(first->bytes.empty());
      EXPECT_EQ(first->bytes, second->bytes);
    }
  }
}

TEST(PlotFile, NoClockTimeIsWrittenIntoAPdf) {
  const PlotRendering result = renderPlotSheet(testing::threeStarSheet(), "sheet.pdf");
  ASSERT_TRUE(result.ok()) << result.why().message;
  const std::string& pdf = result->bytes;
  EXPECT_EQ(pdf.find("/CreationDate"), std::string::npos);
  EXPECT_EQ(pdf.find("/ModDate"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Evening stars)"), std::string::npos);
}

// A name the sheet cannot be drawn for: refused for what was asked (badSheet), in one line that
// names the path with each control byte shown as '?'.
TEST(PlotFile, ANameWithoutAPlotExtensionIsRefusedInOneLine) {
  const char* const names[] = {"sheet.txt", "dir/sheet", "sheet.svg/", "", "bad\x01name.txt", "new\nline.jpg"};
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    const PlotRendering result = renderPlotSheet(testing::threeStarSheet(), name);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.why().badSheet);
    std::string shown = name;
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 32) ch = '?';
    EXPECT_EQ(result.why().message, "cannot write the plot '" + shown + "': the name must end in .svg, .pdf or .png");
  }
}

TEST(PlotFile, ASheetThatCannotBeDrawnIsRefusedForWhatItHolds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*spoil)(PlotSheet&, double);
    const char* expected;
  };
  const Case cases[] = {
      {"fix not a number", [](PlotSheet& s, double v) { s.fix->position.lat = v; }, "the fix is not a finite position"},
      {"fix at a pole", [](PlotSheet& s, double) { s.fix->position.lat = 89.5; }, "too near a pole"},
      {"azimuth not a number", [](PlotSheet& s, double v) { s.sights[1].zn = v; }, "sight 2 (Arcturus) has an azimuth"},
      {"negative intercept", [](PlotSheet& s, double) { s.sights[0].intercept = -1; }, "sight 1 (Vega)"},
      {"ellipse axes swapped", [](PlotSheet& s, double) { s.fix->ellipse->semiMinor = 5; }, "ellipse"},
      {"speed infinite", [](PlotSheet& s, double) { s.dr->speed = INFINITY; }, "the DR's course, speed or time"},
  };
  for (const char* path : {"sheet.png", "out/sheet.svg"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path) + ": " + c.what);
      PlotSheet sheet = testing::threeStarSheet();
      c.spoil(sheet, nan);
      const PlotRendering result = renderPlotSheet(sheet, path);
      ASSERT_FALSE(result.ok());
      EXPECT_TRUE(result.why().badSheet);
      EXPECT_EQ(result.why().message.rfind("cannot draw the plot '" + std::string(path) + "': ", 0), 0u) << result.why().message;
      EXPECT_NE(result.why().message.find(c.expected), std::string::npos) << result.why().message;
      EXPECT_EQ(result.why().message.find('\n'), std::string::npos) << result.why().message;
    }
  }
}

TEST(PlotFile, SparseAndCrowdedSheetsStillDraw) {
  PlotSheet empty;
  PlotSheet oneLine;
  oneLine.sights.push_back({"Sun \x1b[31mLL", "12:00", {10, 20}, 180, 3, false, std::nullopt, false});
  PlotSheet drOnly;
  drOnly.dr = PlotDeadReckoning{{-40, 170}, "06:00", 0, 0, 0, {}};
  // More lines than are labelled, and more sights than the table lists.
  PlotSheet crowded = testing::threeStarSheet();
  for (int i = 0; i < 300; ++i) {
    PlotSight s = crowded.sights[static_cast<std::size_t>(i % 4)];
    s.zn = std::fmod(s.zn + 7.3 * i, 360.0);
    crowded.sights.push_back(s);
  }
  for (const PlotSheet* sheet : {&empty, &oneLine, &drOnly, &crowded}) {
    const PlotRendering result = renderPlotSheet(*sheet, "sheet.svg");
    EXPECT_TRUE(result.ok()) << result.why().message;
    EXPECT_NE(result->bytes.find("</svg>"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarnwell
