// The sheet read back from its SVG as a navigator reads it: each label by the line or mark it
// names and clear of every other label, mark and arrowhead; the lines clipped out of the corners'
// furniture; the legend showing the kinds of line and mark on the sheet and no other; one AP mark
// where the APs coincide; the inset about a fix crowded into a centimetre of the sheet; a single
// line's point nearest the DR; the sheet on A4 and on Letter. Where a thing should stand is found
// with GeographicLib's rhumb lines on a sphere of one nautical mile a minute, and the labels'
// sizes from their texts measured in the sheet's type.
#include <GeographicLib/Rhumb.hpp>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plot/LabelPlacer.h"
#include "plot/PlotSheet.h"
#include "plot/SheetFont.h"
#include "plot/SheetLayout.h"
#include "plot/SheetStyle.h"
#include "tests/plot/ExampleSheets.h"
#include "tests/support/SvgPaths.h"

namespace tarnwell {
namespace {

using testing::SvgPath;

constexpr double metresPerNm = 1852;
constexpr double degree = 3.141592653589793 / 180;
constexpr double labelType = 7.5;       // points: the labels' size of type
constexpr double labelPadding = 1.2;    // the white around a label's text
constexpr double fewPoints = 5;         // a label stands within this of the line it names
constexpr double tableLeft = 250;       // the sight table's first column; the legend is left of it

const GeographicLib::Rhumb& sphere() {
  static const GeographicLib::Rhumb rhumb(metresPerNm * 60 / degree, 0);
  return rhumb;
}

Position sail(Position from, double bearing, double nm) {
  Position to;
  sphere().Direct(from.lat, from.lon, bearing, nm * metresPerNm, to.lat, to.lon);
  return to;
}

double dot(PagePoint a, PagePoint b) { return a.x * b.x + a.y * b.y; }

double pointToSegment(PagePoint p, PageSegment s) {
  const PagePoint d{s.b.x - s.a.x, s.b.y - s.a.y};
  const double length2 = dot(d, d);
  const double t = length2 > 0 ? std::clamp(dot({p.x - s.a.x, p.y - s.a.y}, d) / length2, 0.0, 1.0) : 0;
  return std::hypot(p.x - s.a.x - t * d.x, p.y - s.a.y - t * d.y);
}

// The least distance between a label's box and a segment (0 when they meet).
double boxToSegment(const LabelBox& box, PageSegment s) {
  if (box.crosses(s)) return 0;
  const auto c = box.corners();
  const PageSegment sides[] = {{c[0], c[1]}, {c[1], c[3]}, {c[3], c[2]}, {c[2], c[0]}};
  double least = 1e300;
  for (const PageSegment& side : sides)
    least = std::min({least, pointToSegment(s.a, side), pointToSegment(s.b, side), pointToSegment(side.a, s),
                      pointToSegment(side.b, s)});
  return least;
}

PageRect extentOf(const std::vector<PagePoint>& points) {
  PageRect box{1e300, 1e300, -1e300, -1e300};
  for (const PagePoint& p : points)
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  return box;
}

bool sameWidth(const SvgPath& p, const LineStyle& style) { return std::fabs(p.strokeWidth - style.width) < 1e-9; }

// The width of a label's box: its text's advance in the labels' type, and the padding.
double labelWidth(const std::string& text) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  setSheetFontOptions(cr);
  setFont(cr, labelType);
  const double width = textAdvance(cr, text) + 2 * labelPadding;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return width;
}

std::string withOneDecimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// The sheet drawn as SVG and sorted into what a reader tells apart.
struct ReadSheet {
  PlotSheet sheet;
  SheetLayout layout;
  std::vector<SvgPath> all;
  std::optional<PageRect> inset;  // the inset's frame
  std::vector<SvgPath> main, inInset;  // the plotting area's paths outside the inset, and inside it
  std::vector<LabelBox> labels;        // every white box in the plotting area
  std::vector<SvgPath> legend;         // the paths of the legend

  std::vector<SvgPath> mainWith(const LineStyle& style) const { return with(main, style); }
  std::vector<SvgPath> insetWith(const LineStyle& style) const { return with(inInset, style); }
  static std::vector<SvgPath> with(const std::vector<SvgPath>& paths, const LineStyle& style) {
    std::vector<SvgPath> found;
    for (const SvgPath& p : paths)
      if (sameWidth(p, style)) found.push_back(p);
    return found;
  }
  std::vector<SvgPath> mainLinesOfPosition() const {
    std::vector<SvgPath> found;
    for (const SvgPath& p : main)
      if (sameWidth(p, sheetStyle::lop) || sameWidth(p, sheetStyle::advancedLop) || sameWidth(p, sheetStyle::wildLop))
        found.push_back(p);
    return found;
  }
};

ReadSheet readSheet(const PlotSheet& sheet) {
  const PlotRendering svg = renderPlotSheet(sheet, "sheet.svg");
  EXPECT_TRUE(svg.ok()) << svg.why().message;
  ReadSheet r{sheet, layoutSheet(sheet), testing::readSvgPaths(svg->bytes), {}, {}, {}, {}, {}};
  const PageRect area = r.layout.plotArea.inset(-0.01);
  const auto within = [](const SvgPath& p, const PageRect& box) {
    const std::vector<PagePoint> points = p.onCurvePoints();
    return !points.empty() && std::all_of(points.begin(), points.end(), [&](PagePoint q) { return box.contains(q); });
  };
  for (const SvgPath& p : r.all)
    if (sameWidth(p, sheetStyle::insetFrame) && within(p, area)) r.inset = extentOf(p.onCurvePoints());
  for (const SvgPath& p : r.all) {
    if (within(p, area)) {
      if (r.inset && within(p, r.inset->inset(-0.01))) {
        r.inInset.push_back(p);
      } else {
        r.main.push_back(p);
      }
      const std::vector<PagePoint> c = p.onCurvePoints();
      // (The inset's heading and scale bar stand on white grounds against its left side.)
      const bool insetGround = r.inset && std::fabs(extentOf(c).left - r.inset->left) < 0.01;
      // (And the corners' furniture on one white ground of several rectangles, one path.)
      if (p.fill == "rgb(100%,100%,100%)" && p.strokeWidth == 0 && c.size() >= 4 && c.size() <= 5 && !insetGround) {
        const double width = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
        const double height = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
        r.labels.push_back({{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2},
                            {(c[1].x - c[0].x) / width, (c[1].y - c[0].y) / width}, width / 2, height / 2});
      }
    } else {
      const PageRect e = extentOf(p.onCurvePoints());
      if (e.top > r.layout.plotArea.bottom + 10 && e.right < tableLeft) r.legend.push_back(p);
    }
  }
  return r;
}

// What a label names: a stretch of line, or a mark of the given clearance.
struct Named {
  std::string text;
  std::optional<PageSegment> line;
  PagePoint mark{};
  double clearance = 0;
};

PageSegment segmentOf(const SvgPath& p) {
  const std::vector<PagePoint> ends = p.onCurvePoints();
  EXPECT_EQ(ends.size(), 2u);
  return {ends.front(), ends.back()};
}

// The labels a sheet must carry, each with what it names as the SVG shows it.
std::vector<Named> labelsOf(const ReadSheet& r) {
  const PlotSheet& s = r.sheet;
  std::vector<Named> named;
  const std::vector<SvgPath> lops = r.mainLinesOfPosition();
  const std::vector<SvgPath> azimuths = r.inset ? r.insetWith(sheetStyle::azimuth) : r.mainWith(sheetStyle::azimuth);
  EXPECT_EQ(lops.size(), s.sights.size());
  EXPECT_EQ(azimuths.size(), s.sights.size());
  for (std::size_t i = 0; i < s.sights.size() && i < lops.size() && i < azimuths.size(); ++i) {
    const PlotSight& sight = s.sights[i];
    std::string lop = sight.advancedFrom ? sight.body + " adv. from " + *sight.advancedFrom : sight.body + " " + sight.timeText;
    if (sight.wild) lop += " (wild)";
    named.push_back({lop, segmentOf(lops[i]), {}, 0});
    named.push_back({withOneDecimal(sight.intercept) + " nm " + (sight.toward ? "T" : "A"), segmentOf(azimuths[i]), {}, 0});
  }
  const auto& proj = r.layout.projection;
  if (s.fix) named.push_back({"Fix " + s.fix->timeText, std::nullopt, proj.toPage(s.fix->position), fixMarkRadius});
  if (s.fixWithAll) named.push_back({"with wild", std::nullopt, proj.toPage(*s.fixWithAll), fixMarkRadius});
  if (s.dr) {
    named.push_back({"DR " + s.dr->timeText, std::nullopt, proj.toPage(s.dr->position), drMarkRadius});
    const std::vector<SvgPath> track = r.mainWith(sheetStyle::track);
    if (!track.empty()) {
      char text[64];
      std::snprintf(text, sizeof text, "C %03.0f\u00B0  S %.1f kn", s.dr->course, s.dr->speed);
      named.push_back({text, segmentOf(track[0]), {}, 0});
    }
  }
  return named;
}

// Whether every label can be given a box of its width by what it names, each box to one label.
bool matchLabels(const std::vector<Named>& named, const std::vector<LabelBox>& boxes, std::size_t next,
                 std::vector<bool>& used, std::string& unmatched) {
  if (next == named.size()) return true;
  const Named& n = named[next];
  const double width = labelWidth(n.text);
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    if (used[b] || std::fabs(2 * boxes[b].halfWidth - width) > 0.02) continue;
    const double distance = n.line ? boxToSegment(boxes[b], *n.line)
                                   : boxToSegment(boxes[b], {n.mark, n.mark});
    // Beside a line, on its side, or around a mark: straight off it or off a corner of the box.
    const double reach = n.line ? fewPoints : (n.clearance + fewPoints) * std::sqrt(2.0);
    if (distance > reach || (n.line && distance == 0)) continue;
    used[b] = true;
    if (matchLabels(named, boxes, next + 1, used, unmatched)) return true;
    used[b] = false;
  }
  if (unmatched.empty()) unmatched = n.text;
  return false;
}

struct NamedSheet {
  const char* name;
  std::function<PlotSheet()> make;
};

void PrintTo(const NamedSheet& sheet, std::ostream* os) { *os << sheet.name; }

PlotSheet oneLineSheet() {
  PlotSheet sheet = testing::threeStarSheet();
  sheet.sights.resize(1);
  sheet.fix.reset();
  sheet.fixWithAll.reset();
  return sheet;
}

PlotSheet withoutDrSheet() {
  PlotSheet sheet = testing::threeStarSheet();
  sheet.dr.reset();
  sheet.fixWithAll.reset();
  sheet.sights.pop_back();
  return sheet;
}

PlotSheet letterSheet() {
  PlotSheet sheet = testing::sunRunSheet();
  sheet.paper = Paper::letter;
  return sheet;
}

const NamedSheet sheets[] = {{"four stars, one wild", testing::threeStarSheet},
                             {"running fix of two", testing::runningFixSheet},
                             {"three Suns from one AP", testing::sunRunSheet},
                             {"one line", oneLineSheet},
                             {"no DR", withoutDrSheet},
                             {"three Suns on Letter", letterSheet}};

class SheetReading : public ::testing::TestWithParam<NamedSheet> {};

TEST_P(SheetReading, EachLabelStandsByWhatItNames) {
  const ReadSheet r = readSheet(GetParam().make());
  const std::vector<Named> named = labelsOf(r);
  std::vector<bool> used(r.labels.size(), false);
  std::string unmatched;
  EXPECT_TRUE(matchLabels(named, r.labels, 0, used, unmatched))
      << "no box of its width within a few points of what it names: '" << unmatched << "'";
}

TEST_P(SheetReading, NoLabelOverlapsAnotherLabelAMarkOrAnArrowhead) {
  const ReadSheet r = readSheet(GetParam().make());
  for (std::size_t i = 0; i < r.labels.size(); ++i)
    for (std::size_t j = i + 1; j < r.labels.size(); ++j)
      EXPECT_FALSE(r.labels[i].overlaps(r.labels[j]))
          << "labels at " << r.labels[i].centre.x << "," << r.labels[i].centre.y << " and " << r.labels[j].centre.x
          << "," << r.labels[j].centre.y;
  // The marks (stroked in their own widths), and everything filled black: the arrowheads (their
  // three sides), the dots of the fix and the DR, the scale bar.
  std::vector<PageRect> marks;
  std::vector<std::string> kinds;
  std::vector<PageSegment> arrowSides;
  for (const std::vector<SvgPath>* paths : {&r.main, &r.inInset}) {
    for (const SvgPath& p : *paths) {
      const std::vector<PagePoint> points = p.onCurvePoints();
      for (const LineStyle* style : {&sheetStyle::fixMark, &sheetStyle::drMark, &sheetStyle::apMark,
                                     &sheetStyle::withAllMark, &sheetStyle::nearestMark})
        if (sameWidth(p, *style)) {
          marks.push_back(extentOf(points));
          kinds.push_back("a mark of width " + std::to_string(p.strokeWidth));
        }
      if (p.fill == "rgb(0%,0%,0%)" && p.strokeWidth == 0) {
        // A triangle: three corners (cairo ends a closed path with a move back to its start).
        const bool triangle = points.size() == 3 || (points.size() == 4 && std::hypot(points[3].x - points[0].x,
                                                                                       points[3].y - points[0].y) < 1e-6);
        if (triangle) {
          for (std::size_t k = 0; k < 3; ++k) arrowSides.push_back({points[k], points[(k + 1) % 3]});
        } else {
          marks.push_back(extentOf(points));
          kinds.push_back("a black fill of " + std::to_string(points.size()) + " points");
        }
      }
    }
  }
  ASSERT_FALSE(arrowSides.empty());
  for (const LabelBox& label : r.labels) {
    for (std::size_t m = 0; m < marks.size(); ++m)
      EXPECT_FALSE(label.overlaps(LabelBox::upright(marks[m])))
          << "label at " << label.centre.x << "," << label.centre.y << " on " << kinds[m] << " at " << marks[m].left
          << "," << marks[m].top;
    for (const PageSegment& side : arrowSides)
      EXPECT_FALSE(label.crosses(side)) << "label at " << label.centre.x << "," << label.centre.y
                                        << " on an arrowhead at " << side.a.x << "," << side.a.y;
  }
}

// The north arrow, the scale bar and the inset stand in corners of the sheet; a line of position
// or of the graticule that passes through one stops at it: a white ground drawn after the line
// covers every point of it there.
TEST_P(SheetReading, TheLinesStopAtTheFurniture) {
  const ReadSheet r = readSheet(GetParam().make());
  std::vector<PageRect> furniture;
  const std::vector<SvgPath> north = r.mainWith(sheetStyle::northArrow);
  ASSERT_EQ(north.size(), 1u);
  const PageRect shaft = extentOf(north[0].onCurvePoints());
  furniture.push_back({shaft.left - 3, shaft.top, shaft.right + 3, shaft.bottom});
  const std::vector<SvgPath> bars = r.mainWith(sheetStyle::scaleBar);
  ASSERT_FALSE(bars.empty());
  furniture.push_back(extentOf(bars[0].onCurvePoints()));
  if (r.inset) furniture.push_back(r.inset->inset(1));
  // Every white upright rectangle, and where it comes in the drawing's order.
  std::vector<std::pair<std::size_t, PageRect>> grounds;
  for (std::size_t i = 0; i < r.all.size(); ++i) {
    const SvgPath& p = r.all[i];
    const std::vector<PagePoint> c = p.onCurvePoints();
    if (p.fill == "rgb(100%,100%,100%)" && p.strokeWidth == 0 && c.size() >= 4) {
      // cairo writes several rectangles of one fill as one path: each of its closed pieces.
      std::vector<PagePoint> piece;
      for (const testing::SvgSegment& segment : p.segments) {
        if (segment.command == 'M') piece.clear();
        for (const PagePoint& q : segment.points) piece.push_back(q);
        if (segment.command == 'Z' && piece.size() >= 4) grounds.push_back({i, extentOf(piece)});
      }
    }
  }
  int looked = 0;
  for (std::size_t i = 0; i < r.all.size(); ++i) {
    const SvgPath& line = r.all[i];
    const bool lop = sameWidth(line, sheetStyle::lop) || sameWidth(line, sheetStyle::advancedLop) ||
                     sameWidth(line, sheetStyle::wildLop);
    if (!(lop || sameWidth(line, sheetStyle::graticule)) || line.onCurvePoints().size() != 2) continue;
    const PageSegment s = segmentOf(line);
    if (r.inset && r.inset->inset(-0.01).contains(s.a) && r.inset->inset(-0.01).contains(s.b)) continue;  // the inset's own
    const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    for (double t = 0; t <= length; t += 0.5) {
      const PagePoint p{s.a.x + (s.b.x - s.a.x) * t / length, s.a.y + (s.b.y - s.a.y) * t / length};
      for (const PageRect& box : furniture) {
        if (!box.contains(p)) continue;
        ++looked;
        const bool covered = std::any_of(grounds.begin(), grounds.end(), [&](const auto& g) {
          return g.first > i && g.second.inset(-0.01).contains(p);
        });
        EXPECT_TRUE(covered) << "a line of width " << line.strokeWidth << " seen at " << p.x << "," << p.y;
      }
    }
  }
  EXPECT_GT(looked, 0) << "no line crosses the furniture on this sheet";
}

TEST_P(SheetReading, TheLegendShowsTheKindsOnTheSheetAndNoOther) {
  const ReadSheet r = readSheet(GetParam().make());
  const PlotSheet& s = r.sheet;
  std::set<double> expected;
  if (s.fix) expected.insert(sheetStyle::fixMark.width);
  if (s.fix && s.fix->ellipse) expected.insert(sheetStyle::ellipse.width);
  if (s.fixWithAll) expected.insert(sheetStyle::withAllMark.width);
  if (s.dr) expected.insert(sheetStyle::drMark.width);
  if (s.dr && s.dr->speed * std::fabs(s.dr->hoursToFix) > 0.5) expected.insert(sheetStyle::track.width);
  for (const PlotSight& sight : s.sights) {
    expected.insert(sight.wild ? sheetStyle::wildLop.width
                               : sight.advancedFrom ? sheetStyle::advancedLop.width : sheetStyle::lop.width);
    expected.insert(sheetStyle::apMark.width);
    expected.insert(sheetStyle::azimuth.width);
  }
  if (s.sights.size() == 1 && !s.fix && s.dr) expected.insert(sheetStyle::nearestMark.width);
  std::set<double> shown;
  for (const SvgPath& p : r.legend)
    if (p.strokeWidth > 0) shown.insert(p.strokeWidth);
  EXPECT_EQ(shown, expected);
}

TEST_P(SheetReading, OneApMarkForEachPlaceWhereApsStand) {
  const ReadSheet r = readSheet(GetParam().make());
  std::vector<PagePoint> places;
  for (const PlotSight& sight : r.sheet.sights) {
    const PagePoint ap = r.layout.projection.toPage(sight.assumed);
    if (std::none_of(places.begin(), places.end(), [&](PagePoint q) { return std::hypot(q.x - ap.x, q.y - ap.y) < 0.5; }))
      places.push_back(ap);
  }
  const std::vector<SvgPath> marks = r.mainWith(sheetStyle::apMark);
  ASSERT_EQ(marks.size(), places.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const PagePoint middle = extentOf(marks[i].onCurvePoints()).centre();
    EXPECT_LT(std::hypot(middle.x - places[i].x, middle.y - places[i].y), 0.5);
  }
  if (r.inset) {
    EXPECT_EQ(r.insetWith(sheetStyle::apMark).size(), places.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetReading, ::testing::ValuesIn(sheets), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// The inset is drawn when the fix, its ellipse, the APs and the intercepts stand within a small
// part of the sheet, and not when they spread over it.
TEST(SheetInset, ComesWhenTheFixsNeighbourhoodIsCrowdedOnly) {
  struct Case {
    const char* name;
    PlotSheet (*make)();
    bool inset;
  };
  const Case cases[] = {{"three Suns from one AP, a 72-mile track", testing::sunRunSheet, true},
                        {"four stars over the sheet", testing::threeStarSheet, false},
                        {"a running fix of two", testing::runningFixSheet, false},
                        {"one line", oneLineSheet, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readSheet(c.make()).inset.has_value(), c.inset);
  }
}

// The inset shows the fix, the lines, the azimuths and the AP enlarged by one whole factor, and
// its scale bar is true to that factor.
TEST(SheetInset, ShowsTheFixAndTheLinesAtItsStatedScale) {
  const ReadSheet r = readSheet(testing::sunRunSheet());
  ASSERT_TRUE(r.inset);
  const std::vector<SvgPath> mainFix = r.mainWith(sheetStyle::fixMark), insetFix = r.insetWith(sheetStyle::fixMark);
  const std::vector<SvgPath> mainAp = r.mainWith(sheetStyle::apMark), insetAp = r.insetWith(sheetStyle::apMark);
  ASSERT_EQ(mainFix.size(), 1u);
  ASSERT_EQ(insetFix.size(), 1u);
  ASSERT_EQ(mainAp.size(), 1u);
  ASSERT_EQ(insetAp.size(), 1u);
  EXPECT_EQ(r.insetWith(sheetStyle::azimuth).size(), 3u);
  EXPECT_EQ(r.insetWith(sheetStyle::advancedLop).size(), 2u);
  EXPECT_EQ(r.insetWith(sheetStyle::lop).size(), 1u);
  EXPECT_EQ(r.insetWith(sheetStyle::ellipse).size(), 1u);
  const PagePoint fix = extentOf(mainFix[0].onCurvePoints()).centre(), ap = extentOf(mainAp[0].onCurvePoints()).centre();
  const PagePoint fixIn = extentOf(insetFix[0].onCurvePoints()).centre(), apIn = extentOf(insetAp[0].onCurvePoints()).centre();
  // On the sheet the fix and the AP stand about a centimetre apart.
  EXPECT_LT(std::hypot(ap.x - fix.x, ap.y - fix.y), 1.2 * 72 / 2.54);
  const double factor = (apIn.x - fixIn.x) / (ap.x - fix.x);
  EXPECT_NEAR((apIn.y - fixIn.y) / (ap.y - fix.y), factor, 0.02 * factor);
  EXPECT_GE(factor, 2.9);
  EXPECT_NEAR(factor, std::round(factor), 0.02 * factor);
  // Each scale bar's stroked frame is its whole length; the miles it stands for are the nice
  // lengths of the sheet's bar (20 nm) and the inset's, whose ratio of lengths in points to
  // miles is the factor.
  const std::vector<SvgPath> mainBar = r.mainWith(sheetStyle::scaleBar), insetBar = r.insetWith(sheetStyle::scaleBar);
  ASSERT_EQ(mainBar.size(), 1u);
  ASSERT_EQ(insetBar.size(), 1u);
  const double ppn = r.layout.projection.pointsPerNm(r.sheet.fix->position.lat);
  const double insetNm = extentOf(insetBar[0].onCurvePoints()).width() / (ppn * std::round(factor));
  const double nice[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
  EXPECT_TRUE(std::any_of(std::begin(nice), std::end(nice), [&](double n) { return std::fabs(insetNm - n) < 1e-3 * n; }))
      << insetNm << " nm";
  EXPECT_NEAR(extentOf(mainBar[0].onCurvePoints()).width() / ppn, 20, 1e-3);
}

// A single line with a DR: a mark where the line comes nearest the DR at the line's time, the foot
// of the perpendicular from it.
TEST(SheetNearestPoint, MarksTheFootOfThePerpendicularFromTheDr) {
  const ReadSheet r = readSheet(oneLineSheet());
  const std::vector<SvgPath> marks = r.mainWith(sheetStyle::nearestMark);
  ASSERT_EQ(marks.size(), 1u);
  const PagePoint foot = extentOf(marks[0].onCurvePoints()).centre();
  const PlotDeadReckoning& dr = *r.sheet.dr;
  const PagePoint drAtFix = r.layout.projection.toPage(sail(dr.position, dr.course, dr.speed * dr.hoursToFix));
  const std::vector<SvgPath> lops = r.mainLinesOfPosition();
  ASSERT_EQ(lops.size(), 1u);
  const PageSegment lop = segmentOf(lops[0]);
  EXPECT_LT(pointToSegment(foot, lop), 0.5);
  // Square to the line: along the body's azimuth.
  const double zn = r.sheet.sights[0].zn * degree;
  const double dx = foot.x - drAtFix.x, dy = foot.y - drAtFix.y;
  EXPECT_GT(std::fabs(dx * std::sin(zn) - dy * std::cos(zn)) / std::hypot(dx, dy), 1 - 1e-4);
  // Sheets with a fix have none.
  EXPECT_TRUE(readSheet(testing::threeStarSheet()).mainWith(sheetStyle::nearestMark).empty());
}

// The runs of sights beside the title: a graph a run (two at most), time across from the run's
// first sight, departure up from the run's line, the flagged sight ringed.
TEST(SheetRunGraphs, EachRunsDeparturesAgainstItsTimes) {
  PlotSheet sheet = testing::sunRunSheet();
  sheet.runs = {{"Sun LL", {0, 1, 2.5, 4}, {0.3, -0.3, 1.4, -1.4}, std::size_t{2}},
                {"Vega", {0, 0.5}, {0.2, -0.2}, std::nullopt},
                {"Deneb", {0, 1}, {0.1, -0.1}, std::nullopt}};
  const PlotRendering svg = renderPlotSheet(sheet, "sheet.svg");
  ASSERT_TRUE(svg.ok()) << svg.why().message;
  const std::vector<SvgPath> paths = testing::readSvgPaths(svg->bytes);
  const double areaTop = layoutSheet(sheet).plotArea.top;
  std::vector<PageRect> frames;
  std::vector<double> zeros;
  std::vector<PagePoint> rings;
  std::vector<std::vector<PagePoint>> dots;  // each black fill above the plotting area: its pieces' middles
  for (const SvgPath& p : paths) {
    if (p.onCurvePoints().empty() || extentOf(p.onCurvePoints()).bottom > areaTop) continue;
    if (sameWidth(p, sheetStyle::runFrame)) frames.push_back(extentOf(p.onCurvePoints()));
    if (sameWidth(p, sheetStyle::runLine)) zeros.push_back(p.onCurvePoints().front().y);
    if (sameWidth(p, sheetStyle::runFlag)) rings.push_back(extentOf(p.onCurvePoints()).centre());
    if (p.fill == "rgb(0%,0%,0%)" && p.strokeWidth == 0) {
      std::vector<PagePoint> middles, piece;
      for (const testing::SvgSegment& s : p.segments) {
        if (s.command == 'M' && !piece.empty()) {
          middles.push_back(extentOf(piece).centre());
          piece.clear();
        }
        for (const PagePoint& q : s.points) piece.push_back(q);
      }
      if (piece.size() > 1) middles.push_back(extentOf(piece).centre());
      dots.push_back(middles);
    }
  }
  ASSERT_EQ(frames.size(), 2u);
  ASSERT_EQ(zeros.size(), 2u);
  ASSERT_EQ(dots.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r) {
    const PlotRun& run = sheet.runs[r];
    SCOPED_TRACE(run.body);
    ASSERT_EQ(dots[r].size(), run.minutes.size());
    // Across: in proportion to the time from the first sight, the first and the last at the ends.
    const double x0 = dots[r].front().x, x1 = dots[r].back().x;
    EXPECT_GT(x1 - x0, frames[r].width() / 2);
    double yPerMinute = 0;
    for (std::size_t k = 0; k < run.minutes.size(); ++k) {
      EXPECT_NEAR((dots[r][k].x - x0) / (x1 - x0), run.minutes[k] / run.minutes.back(), 1e-3);
      EXPECT_TRUE(frames[r].contains(dots[r][k]));
      // Up: in proportion to the departure from the line at zero, one scale for the run.
      const double up = zeros[r] - dots[r][k].y;
      if (k == 0) yPerMinute = up / run.departures[0];
      EXPECT_GT(up * run.departures[k], 0);
      EXPECT_NEAR(up, yPerMinute * run.departures[k], 0.01);
    }
  }
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_LT(std::hypot(rings[0].x - dots[0][2].x, rings[0].y - dots[0][2].y), 0.5);
  // A sheet without runs draws no graph.
  const PlotRendering plain = renderPlotSheet(testing::sunRunSheet(), "sheet.svg");
  for (const SvgPath& p : testing::readSvgPaths(plain->bytes)) EXPECT_FALSE(sameWidth(p, sheetStyle::runFrame));
}

TEST(SheetPaper, TheSheetFillsItsPaper) {
  struct Case {
    Paper paper;
    const char* width;
    const char* height;
    double pointsHigh;
  };
  const Case cases[] = {{Paper::a4, "595.2756pt", "841.8898pt", 841.8898}, {Paper::letter, "612pt", "792pt", 792}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    PlotSheet sheet = testing::threeStarSheet();
    sheet.paper = c.paper;
    const PlotRendering svg = renderPlotSheet(sheet, "sheet.svg");
    ASSERT_TRUE(svg.ok()) << svg.why().message;
    EXPECT_NE(svg->bytes.find(std::string("width=\"") + c.width + "\" height=\"" + c.height + "\""), std::string::npos)
        << svg->bytes.substr(0, 300);
    // Everything drawn stands on the page, the legend and the table under the plotting area.
    double lowest = 0;
    for (const SvgPath& p : testing::readSvgPaths(svg->bytes))
      for (const PagePoint& q : p.onCurvePoints()) lowest = std::max(lowest, q.y);
    EXPECT_LT(lowest, c.pointsHigh - 20);
    EXPECT_GT(lowest, layoutSheet(sheet).plotArea.bottom + 40);
    const PlotRendering png = renderPlotSheet(sheet, "sheet.png");
    ASSERT_TRUE(png.ok()) << png.why().message;
    ASSERT_GT(png->bytes.size(), 24u);
    const auto big = [&](std::size_t at) {
      return (static_cast<unsigned char>(png->bytes[at]) << 24) | (static_cast<unsigned char>(png->bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(png->bytes[at + 2]) << 8) | static_cast<unsigned char>(png->bytes[at + 3]);
    };
    // 150 dots an inch: A4 1240 x 1754, Letter 1275 x 1650.
    EXPECT_EQ(big(16), c.paper == Paper::a4 ? 1240 : 1275);
    EXPECT_EQ(big(20), c.paper == Paper::a4 ? 1754 : 1650);
  }
}

}  // namespace
}  // namespace tarnwell
