// The SVG sheet read back: every line and mark stands where the sheet's numbers put it. Where the
// numbers put it is found here with GeographicLib's rhumb lines on a sphere of one nautical mile
// a minute, not with the sheet's own rhumb code.
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot/LabelPlacer.h"
#include "plot/PlotSheet.h"
#include "plot/SheetLayout.h"
#include "plot/SheetStyle.h"
#include "tests/plot/ExampleSheets.h"
#include "tests/support/SvgPaths.h"

namespace tarnwell {
namespace {

using testing::SvgPath;
using testing::SvgSegment;

constexpr double halfPixel = 0.5;  // points: the SVG's unit
constexpr double metresPerNm = 1852;
constexpr double degree = 3.141592653589793 / 180;

const GeographicLib::Rhumb& sphere() {
  static const GeographicLib::Rhumb rhumb(metresPerNm * 60 / degree, 0);
  return rhumb;
}

Position sail(Position from, double bearing, double nm) {
  Position to;
  sphere().Direct(from.lat, from.lon, bearing, nm * metresPerNm, to.lat, to.lon);
  return to;
}

Position expectedIntercept(const PlotSight& s) {
  return sail(s.assumed, s.toward ? s.zn : s.zn + 180, s.intercept);
}

double distanceToLine(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// The cosine of the angle between segment a-b and the page direction of bearing.
double cosineWithBearing(PagePoint a, PagePoint b, double bearing) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return (dx * std::sin(bearing * degree) - dy * std::cos(bearing * degree)) / std::hypot(dx, dy);
}

bool inside(const std::vector<PagePoint>& points, const PageRect& area) {
  for (const PagePoint& p : points)
    if (!area.inset(-0.01).contains(p)) return false;
  return !points.empty();
}

// The middle of a closed mark: the middle of its points' extent.
PagePoint middleOf(const std::vector<PagePoint>& points) {
  PageRect box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PagePoint& p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box.centre();
}

struct DrawnSheet {
  PlotSheet sheet;
  SheetLayout layout;
  std::vector<SvgPath> paths;  // those inside the plotting area, in the order drawn

  std::vector<SvgPath> withWidth(double width) const {
    std::vector<SvgPath> found;
    for (const SvgPath& p : paths)
      if (std::fabs(p.strokeWidth - width) < 1e-9) found.push_back(p);
    return found;
  }
  std::vector<SvgPath> linesOfPosition() const {
    std::vector<SvgPath> found;
    for (const SvgPath& p : paths)
      for (const LineStyle* style : {&sheetStyle::lop, &sheetStyle::advancedLop, &sheetStyle::wildLop})
        if (std::fabs(p.strokeWidth - style->width) < 1e-9) found.push_back(p);
    return found;
  }
};

DrawnSheet drawn(const PlotSheet& sheet) {
  const PlotRendering svg = renderPlotSheet(sheet, "sheet.svg");
  EXPECT_TRUE(svg.ok()) << svg.why().message;
  DrawnSheet d{sheet, layoutSheet(sheet), {}};
  for (const SvgPath& p : testing::readSvgPaths(svg->bytes)) {
    EXPECT_FALSE(p.hasTransform);
    if (inside(p.onCurvePoints(), d.layout.plotArea)) d.paths.push_back(p);
  }
  return d;
}

struct NamedSheet {
  const char* name;
  std::function<PlotSheet()> make;
};

void PrintTo(const NamedSheet& sheet, std::ostream* os) { *os << sheet.name; }

PlotSheet noFixSheet() {
  PlotSheet sheet = testing::threeStarSheet();
  sheet.sights.resize(1);
  sheet.fix.reset();
  sheet.fixWithAll.reset();
  return sheet;
}

PlotSheet dateLineSheet() {
  // The same fix moved to the date line: the sights' APs on both sides of it.
  PlotSheet sheet = testing::threeStarSheet();
  const double shift = 180 - 14.2 + 0.05;
  const auto moved = [&](Position p) { return Position{p.lat, std::remainder(p.lon + shift, 360.0)}; };
  sheet.fix->position = moved(sheet.fix->position);
  sheet.fixWithAll = moved(*sheet.fixWithAll);
  sheet.dr->position = moved(sheet.dr->position);
  for (PlotSight& s : sheet.sights) s.assumed = moved(s.assumed);
  return sheet;
}

const NamedSheet sheets[] = {{"three stars and a wild one", testing::threeStarSheet},
                             {"running fix", testing::runningFixSheet},
                             {"one line and no fix", noFixSheet},
                             {"across the date line", dateLineSheet}};

class SheetGeometry : public ::testing::TestWithParam<NamedSheet> {};

TEST_P(SheetGeometry, EachLineOfPositionPassesThroughItsInterceptSquareToItsAzimuth) {
  const DrawnSheet d = drawn(GetParam().make());
  const std::vector<SvgPath> lops = d.linesOfPosition();
  ASSERT_EQ(lops.size(), d.sheet.sights.size());
  for (std::size_t i = 0; i < lops.size(); ++i) {
    const PlotSight& s = d.sheet.sights[i];
    SCOPED_TRACE(s.body + " " + s.timeText);
    const std::vector<PagePoint> ends = lops[i].onCurvePoints();
    ASSERT_EQ(ends.size(), 2u);
    const PagePoint intercept = d.layout.projection.toPage(expectedIntercept(s));
    EXPECT_LT(distanceToLine(intercept, ends[0], ends[1]), halfPixel);
    EXPECT_LT(std::fabs(cosineWithBearing(ends[0], ends[1], s.zn)), 1e-4);
    // It spans the plotting area: both ends on the frame's inset edge.
    for (const PagePoint& end : ends) {
      const PageRect edge = d.layout.plotArea.inset(3);
      const bool onEdge = std::fabs(end.x - edge.left) < 1e-3 || std::fabs(end.x - edge.right) < 1e-3 ||
                          std::fabs(end.y - edge.top) < 1e-3 || std::fabs(end.y - edge.bottom) < 1e-3;
      EXPECT_TRUE(onEdge) << end.x << "," << end.y;
    }
  }
}

TEST_P(SheetGeometry, EachAzimuthLineRunsFromItsApAtTheBearingOfTheBody) {
  const DrawnSheet d = drawn(GetParam().make());
  const std::vector<SvgPath> azimuths = d.withWidth(sheetStyle::azimuth.width);
  ASSERT_EQ(azimuths.size(), d.sheet.sights.size());
  for (std::size_t i = 0; i < azimuths.size(); ++i) {
    const PlotSight& s = d.sheet.sights[i];
    SCOPED_TRACE(s.body + " " + s.timeText);
    const std::vector<PagePoint> ends = azimuths[i].onCurvePoints();
    ASSERT_EQ(ends.size(), 2u);
    const PagePoint ap = d.layout.projection.toPage(s.assumed);
    const PagePoint intercept = d.layout.projection.toPage(expectedIntercept(s));
    EXPECT_LT(distanceToLine(ap, ends[0], ends[1]), halfPixel);
    EXPECT_LT(distanceToLine(intercept, ends[0], ends[1]), halfPixel);
    // Drawn toward the body: from its start to its arrowed end along zn.
    EXPECT_GT(cosineWithBearing(ends[0], ends[1], s.zn), 1 - 1e-6);
  }
}

TEST_P(SheetGeometry, TheFixMarkAndItsEllipseSitAtTheFix) {
  const DrawnSheet d = drawn(GetParam().make());
  const std::vector<SvgPath> marks = d.withWidth(sheetStyle::fixMark.width);
  const std::vector<SvgPath> ellipses = d.withWidth(sheetStyle::ellipse.width);
  if (!d.sheet.fix) {
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(ellipses.empty());
    return;
  }
  const PagePoint fix = d.layout.projection.toPage(d.sheet.fix->position);
  ASSERT_EQ(marks.size(), 1u);
  const PagePoint mark = middleOf(marks[0].onCurvePoints());
  EXPECT_LT(std::hypot(mark.x - fix.x, mark.y - fix.y), halfPixel);
  // The fix is the middle of the plotting area.
  EXPECT_LT(std::hypot(fix.x - d.layout.plotArea.centre().x, fix.y - d.layout.plotArea.centre().y), halfPixel);

  ASSERT_EQ(ellipses.size(), 1u);
  const PlotEllipse& e = *d.sheet.fix->ellipse;
  // Every point of the curve, ends and middles of its pieces, on the ellipse of the fix's
  // numbers: semi-axes in nm at the fix latitude's scale, the major axis at its bearing.
  const double nm = d.layout.projection.pointsPerNm(d.sheet.fix->position.lat);
  const double a = e.semiMajor * nm, b = e.semiMinor * nm;
  const double ux = std::sin(e.majorBearing * degree), uy = -std::cos(e.majorBearing * degree);
  PagePoint last{};
  int checked = 0;
  for (const SvgSegment& s : ellipses[0].segments) {
    std::vector<PagePoint> onCurve;
    if (s.command == 'C') {
      const PagePoint& c1 = s.points[0];
      const PagePoint& c2 = s.points[1];
      const PagePoint& end = s.points[2];
      onCurve.push_back({(last.x + 3 * c1.x + 3 * c2.x + end.x) / 8, (last.y + 3 * c1.y + 3 * c2.y + end.y) / 8});
    }
    if (!s.points.empty()) {
      last = s.points.back();
      onCurve.push_back(last);
    }
    for (const PagePoint& p : onCurve) {
      const double along = (p.x - fix.x) * ux + (p.y - fix.y) * uy;
      const double across = -(p.x - fix.x) * uy + (p.y - fix.y) * ux;
      // The distance from the ellipse, to first order: (r - 1) times the radius there.
      const double r = std::hypot(along / a, across / b);
      EXPECT_LT(std::fabs(r - 1) * std::hypot(along, across) / r, halfPixel) << p.x << "," << p.y;
      ++checked;
    }
  }
  EXPECT_GE(checked, 8);
}

TEST_P(SheetGeometry, TheDrAndItsEndStandWhereTheTrackPutsThem) {
  const DrawnSheet d = drawn(GetParam().make());
  const std::vector<SvgPath> marks = d.withWidth(sheetStyle::drMark.width);
  const PlotDeadReckoning& dr = *d.sheet.dr;
  ASSERT_EQ(marks.size(), 2u);  // the DR and the DR at the fix time
  const Position at[] = {dr.position, sail(dr.position, dr.course, dr.speed * dr.hoursToFix)};
  for (int i = 0; i < 2; ++i) {
    // The mark is a half circle on its flat side: its flat side is on the position.
    const std::vector<PagePoint> points = marks[i].onCurvePoints();
    const PagePoint expected = d.layout.projection.toPage(at[i]);
    double flatY = -1e9, left = 1e9, right = -1e9;
    for (const PagePoint& p : points) {
      flatY = std::max(flatY, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    EXPECT_LT(std::fabs(flatY - expected.y), halfPixel) << i;
    EXPECT_LT(std::fabs((left + right) / 2 - expected.x), halfPixel) << i;
  }
  const std::vector<SvgPath> track = d.withWidth(sheetStyle::track.width);
  ASSERT_EQ(track.size(), 1u);
  const std::vector<PagePoint> ends = track[0].onCurvePoints();
  EXPECT_GT(cosineWithBearing(ends[0], ends[1], dr.course), 1 - 1e-6);
}

TEST_P(SheetGeometry, EveryPositionAndInterceptFitsInsideTheFrameWithAMargin) {
  const PlotSheet sheet = GetParam().make();
  const SheetLayout layout = layoutSheet(sheet);
  std::vector<Position> positions{sheet.dr->position,
                                  sail(sheet.dr->position, sheet.dr->course, sheet.dr->speed * sheet.dr->hoursToFix)};
  for (const PlotSight& s : sheet.sights) {
    positions.push_back(s.assumed);
    positions.push_back(expectedIntercept(s));
  }
  const PageRect withMargin = layout.plotArea.inset(30);
  double closestToFrame = 1e9;
  for (const Position& p : positions) {
    const PagePoint page = layout.projection.toPage(p);
    EXPECT_TRUE(withMargin.contains(page)) << p.lat << "," << p.lon;
    closestToFrame = std::min({closestToFrame, page.x - layout.plotArea.left, layout.plotArea.right - page.x,
                               page.y - layout.plotArea.top, layout.plotArea.bottom - page.y});
  }
  // And the sheet is no smaller than it need be: something comes within 60 points of the frame.
  EXPECT_LT(closestToFrame, 60);
}

TEST_P(SheetGeometry, NoLabelCoversALineOrAnAzimuthOrTheTrack) {
  const DrawnSheet d = drawn(GetParam().make());
  std::vector<PageSegment> lines;
  for (const SvgPath& p : d.paths) {
    for (const LineStyle* style : {&sheetStyle::lop, &sheetStyle::advancedLop, &sheetStyle::wildLop,
                                   &sheetStyle::azimuth, &sheetStyle::track}) {
      const std::vector<PagePoint> ends = p.onCurvePoints();
      if (std::fabs(p.strokeWidth - style->width) < 1e-9 && ends.size() == 2) lines.push_back({ends[0], ends[1]});
    }
  }
  // A label is drawn on a white box: a filled four-sided path, turned with its text.
  int labels = 0;
  for (const SvgPath& p : d.paths) {
    const std::vector<PagePoint> c = p.onCurvePoints();
    if (p.fill != "rgb(100%,100%,100%)" || p.strokeWidth != 0 || c.size() < 4) continue;
    const double width = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    const double height = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    const LabelBox box{{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2},
                       {(c[1].x - c[0].x) / width, (c[1].y - c[0].y) / width}, width / 2, height / 2};
    ++labels;
    for (const PageSegment& line : lines)
      EXPECT_FALSE(box.crosses(line)) << "label at " << box.centre.x << "," << box.centre.y << " crosses "
                                      << line.a.x << "," << line.a.y << " - " << line.b.x << "," << line.b.y;
  }
  // Each line and each intercept has its label, the fix and the DR theirs.
  EXPECT_GE(labels, static_cast<int>(2 * d.sheet.sights.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetGeometry, ::testing::ValuesIn(sheets),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(SheetLineStyles, TheKindsOfLineOfPositionDifferInTheirDashesNotOnlyInShade) {
  const DrawnSheet stars = drawn(testing::threeStarSheet());
  const DrawnSheet running = drawn(testing::runningFixSheet());
  const std::string plain = stars.linesOfPosition()[0].dashArray;
  const std::string wild = stars.linesOfPosition()[3].dashArray;
  const std::string advanced = running.linesOfPosition()[0].dashArray;
  EXPECT_EQ(plain, "");
  EXPECT_NE(wild, "");
  EXPECT_NE(advanced, "");
  EXPECT_NE(wild, advanced);
  EXPECT_EQ(running.linesOfPosition()[1].dashArray, "");
}

}  // namespace
}  // namespace tarnwell
