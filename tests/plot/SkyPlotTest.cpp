// The sky plot read back from its SVG: each body's mark stands at its Zn and Hc on the polar
// diagram (zenith in the centre, horizon on the rim, north up, east right), found by the outline
// width of its kind; the chosen sets ringed; the same plot the same bytes in every format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/SkyPlot.h"
#include "tests/support/SvgPaths.h"

namespace tarnwell {
namespace {

using testing::SvgPath;

constexpr double degree = 3.141592653589793 / 180;

// Where the diagram puts a body, by the layout's published centre and radius: the radius from
// the zenith is proportional to 90 - Hc, the azimuth clockwise from up.
PagePoint expectedPoint(double hc, double zn) {
  const double r = skyPlotRadius * (90 - hc) / 90;
  return {skyPlotCentreX + r * std::sin(zn * degree), skyPlotCentreY - r * std::cos(zn * degree)};
}

// The middle of the box round every point of the path (its ends and controls): the centre of a
// circle or a diamond drawn about one.
PagePoint centreOf(const SvgPath& path) {
  double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
  for (const auto& segment : path.segments)
    for (const PagePoint& p : segment.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  return {(left + right) / 2, (top + bottom) / 2};
}

double halfWidthOf(const SvgPath& path) {
  double left = std::numeric_limits<double>::max(), right = -left;
  for (const auto& segment : path.segments)
    for (const PagePoint& p : segment.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  return (right - left) / 2;
}

std::vector<SvgPath> pathsOfWidth(const std::vector<SvgPath>& paths, double width) {
  std::vector<SvgPath> found;
  for (const SvgPath& p : paths)
    if (std::fabs(p.strokeWidth - width) < 1e-6) found.push_back(p);
  return found;
}

SkyPlot examplePlot() {
  SkyPlot plot;
  plot.title = "Evening twilight, 2026-12-24";
  plot.subtitle = "planned 18:44 UTC";
  const struct {
    const char* name;
    double hc, zn, magnitude;
    SkyMark mark;
    bool three, four;
  } bodies[] = {
      {"Zenith star", 90, 0, 1.0, SkyMark::star, false, false},
      {"North", 30, 0, 2.0, SkyMark::star, true, true},
      {"East", 45, 90, -1.4, SkyMark::star, false, true},
      {"South low", 0, 180, 0.5, SkyMark::star, true, false},
      {"West", 60, 270, 1.5, SkyMark::star, false, true},
      {"Odd", 12.5, 217.3, 2.9, SkyMark::star, true, true},
      {"Venus", 20, 250, -4.2, SkyMark::planet, false, false},
      {"Saturn", 55, 123.4, 0.8, SkyMark::planet, false, false},
      {"Moon", 8, 60, -11, SkyMark::moon, false, false},
  };
  for (const auto& b : bodies) {
    SkyPlotBody body;
    body.name = b.name;
    body.hc = b.hc;
    body.zn = b.zn;
    body.magnitude = b.magnitude;
    body.mark = b.mark;
    body.withinLimits = b.hc >= 15 && b.hc <= 70;
    body.inBestThree = b.three;
    body.inBestFour = b.four;
    plot.bodies.push_back(body);
  }
  plot.events = {{"sunset", "18:01", -27}, {"civil", "18:28", 0}, {"nautical", "18:59", 31}};
  plot.windowEnd = 31;
  plot.planned = {"planned", "18:44", 16};
  plot.notes = {"Ringed: the best three"};
  return plot;
}

TEST(SkyPlot, eachBodyStandsAtItsAzimuthAndAltitude) {
  const SkyPlot plot = examplePlot();
  const PlotRendering drawn = renderSkyPlot(plot, "sky.svg");
  ASSERT_TRUE(drawn.ok()) << drawn.why().message;
  const std::vector<SvgPath> paths = testing::readSvgPaths(drawn->bytes);
  const struct {
    SkyMark mark;
    double width;
  } kinds[] = {{SkyMark::star, starMarkLine}, {SkyMark::planet, planetMarkLine}, {SkyMark::moon, moonMarkLine}};
  for (const auto& kind : kinds) {
    std::vector<SvgPath> marks = pathsOfWidth(paths, kind.width);
    std::size_t expected = 0;
    for (const SkyPlotBody& b : plot.bodies) {
      if (b.mark != kind.mark) continue;
      ++expected;
      SCOPED_TRACE(b.name);
      const PagePoint want = expectedPoint(b.hc, b.zn);
      double nearest = std::numeric_limits<double>::max();
      for (const SvgPath& m : marks) nearest = std::min(nearest, std::hypot(centreOf(m).x - want.x, centreOf(m).y - want.y));
      EXPECT_LT(nearest, 0.01);
    }
    EXPECT_EQ(marks.size(), expected);
  }
  // The zenith is the centre, the horizon the rim, north straight up and east to the right.
  EXPECT_NEAR(expectedPoint(90, 0).x, skyPlotCentreX, 1e-9);
  const PagePoint east = centreOf(pathsOfWidth(paths, starMarkLine)[2]);
  EXPECT_GT(east.x, skyPlotCentreX);
  EXPECT_NEAR(east.y, skyPlotCentreY, 0.01);
}

TEST(SkyPlot, theBestSetsAreRingedAndBrighterStarsAreBigger) {
  const SkyPlot plot = examplePlot();
  const std::vector<SvgPath> paths = testing::readSvgPaths(renderSkyPlot(plot, "sky.svg")->bytes);
  // The best three: solid rings of width 1; the best four: dashed rings.
  std::vector<SvgPath> rings = pathsOfWidth(paths, 1.0), dashed;
  for (const SvgPath& p : pathsOfWidth(paths, 0.8))
    if (!p.dashArray.empty()) dashed.push_back(p);
  std::size_t threes = 0, fours = 0;
  for (const SkyPlotBody& b : plot.bodies) {
    threes += b.inBestThree;
    fours += b.inBestFour;
    const PagePoint at = expectedPoint(b.hc, b.zn);
    const auto ringedAt = [&](const std::vector<SvgPath>& set) {
      return std::any_of(set.begin(), set.end(), [&](const SvgPath& p) {
        return std::hypot(centreOf(p).x - at.x, centreOf(p).y - at.y) < 0.01;
      });
    };
    EXPECT_EQ(ringedAt(rings), b.inBestThree) << b.name;
    EXPECT_EQ(ringedAt(dashed), b.inBestFour) << b.name;
  }
  EXPECT_EQ(threes, 3u);
  EXPECT_EQ(fours, 4u);
  // The marks of the stars grow with their brightness.
  std::vector<SvgPath> stars = pathsOfWidth(paths, starMarkLine);
  ASSERT_EQ(stars.size(), 6u);
  EXPECT_GT(halfWidthOf(stars[2]), halfWidthOf(stars[0]));  // -1.4 against 1.0
  EXPECT_GT(halfWidthOf(stars[0]), halfWidthOf(stars[1]));  // 1.0 against 2.0
}

TEST(SkyPlot, theSamePlotGivesTheSameBytesInEveryFormat) {
  const SkyPlot plot = examplePlot();
  for (const char* name : {"sky.svg", "sky.pdf", "sky.png"}) {
    SCOPED_TRACE(name);
    const PlotRendering a = renderSkyPlot(plot, name), b = renderSkyPlot(plot, name);
    ASSERT_TRUE(a.ok()) << a.why().message;
    EXPECT_EQ(a->bytes, b->bytes);
    EXPECT_GT(a->bytes.size(), 1000u);
  }
  const std::string png = renderSkyPlot(plot, "sky.png")->bytes;
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1240u);
  EXPECT_EQ(be32(20), 1754u);
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 0u) << "gray";
  EXPECT_EQ(renderSkyPlot(plot, "SKY.PDF")->bytes.substr(0, 5), "%PDF-");
}

TEST(SkyPlot, aPlotThatCannotBeDrawnIsRefused) {
  const PlotRendering wrongName = renderSkyPlot(examplePlot(), "sky.jpg");
  ASSERT_FALSE(wrongName.ok());
  EXPECT_TRUE(wrongName.why().badSheet);
  EXPECT_EQ(wrongName.why().message, "cannot write the plot 'sky.jpg': the name must end in .svg, .pdf or .png");
  SkyPlot broken = examplePlot();
  broken.bodies[3].zn = std::nan("");
  const PlotRendering notANumber = renderSkyPlot(broken, "sky.svg");
  ASSERT_FALSE(notANumber.ok());
  EXPECT_TRUE(notANumber.why().badSheet);
  EXPECT_EQ(notANumber.why().message, "cannot draw the plot 'sky.svg': a figure that is not a number");
}

}  // namespace
}  // namespace tarnwell
