#include "plot/SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "plot/SheetText.h"
#include "quantities/Angles.h"
#include "quantities/Rhumb.h"

namespace tarnwell {

namespace {

constexpr double areaLeft = 62, areaTop = 150, areaRightMargin = 35.2756, areaBottomMargin = 179.8898;
constexpr double legendBelowArea = 26;  // from the frame's foot to the legend's first baseline
constexpr double fitMargin = 40;          // points kept clear inside the plotting area
constexpr double minHalfSpan = 2;         // minutes: a sheet shows at least 2' each side
constexpr double minGridSpacing = 48;     // points between graticule lines, at least
constexpr double maxSheetLatitude = 80;   // degrees; beyond, a Mercator sheet is no use
constexpr double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 1200, 1800};

bool finite(Position p) { return std::isfinite(p.lat) && std::isfinite(p.lon); }

// Whether checkPosition passes p.
bool drawablePosition(Position p) { return finite(p) && std::fabs(p.lat) <= maxSheetLatitude; }

Checked checkPosition(Position p, const std::string& what) {
  if (!finite(p)) return refused(what + " is not a finite position");
  if (std::fabs(p.lat) > maxSheetLatitude) return refused(what + " is too near a pole for a Mercator sheet");
  return passed;
}

// The point reached by sailing distanceNm on the rhumb line of course; one that reaches a pole is
// taken to stand on it (and is then too near a pole for a sheet).
Position rhumbPoint(Position from, double course, double distanceNm) {
  if (const std::optional<Position> to = rhumbDirect(from, course, distanceNm)) return *to;
  return {std::copysign(quarterTurn, cosDeg(course) * distanceNm), from.lon};
}

}  // namespace

Position interceptPoint(const PlotSight& sight) {
  return rhumbPoint(sight.assumed, sight.toward ? sight.zn : sight.zn + halfTurn,
                          sight.intercept);
}

Position drAtFixTime(const PlotDeadReckoning& dr) {
  if (!dr.legs.empty()) return dr.legs.back().to;
  const double run = dr.speed * dr.hoursToFix;
  return rhumbPoint(dr.position, run >= 0 ? dr.course : dr.course + halfTurn, std::fabs(run));
}

Checked checkSheet(const PlotSheet& sheet) {
  if (sheet.fix) {
    if (Checked at = checkPosition(sheet.fix->position, "the fix"); !at) return at;
    if (const auto& e = sheet.fix->ellipse) {
      if (!std::isfinite(e->semiMajor) || !std::isfinite(e->semiMinor) ||
          !std::isfinite(e->majorBearing) || e->semiMinor < 0 || e->semiMajor < e->semiMinor)
        return refused("the fix's ellipse is not a finite ellipse");
    }
  }
  if (sheet.fixWithAll) {
    if (Checked at = checkPosition(*sheet.fixWithAll, "the fix with every sight"); !at) return at;
  }
  if (const auto& dr = sheet.dr) {
    if (Checked at = checkPosition(dr->position, "the DR"); !at) return at;
    if (!std::isfinite(dr->course) || !std::isfinite(dr->speed) || !std::isfinite(dr->hoursToFix) ||
        dr->speed < 0)
      return refused("the DR's course, speed or time is not a finite course, speed and time");
    for (const PlotDeadReckoning::Leg& leg : dr->legs) {
      if (Checked at = checkPosition(leg.to, "a turn of the DR's track"); !at) return at;
      if (!std::isfinite(leg.course) || !std::isfinite(leg.speed) || leg.speed < 0)
        return refused("a leg of the DR's track has a course or speed that is not a finite course and speed");
    }
    if (Checked at = checkPosition(drAtFixTime(*dr), "the DR at the fix time"); !at) return at;
  }
  for (std::size_t i = 0; i < sheet.sights.size(); ++i) {
    const PlotSight& s = sheet.sights[i];
    // The sight named only when it is refused: a sheet of many sights is looked through whole.
    const auto what = [&] { return "sight " + std::to_string(i + 1) + " (" + drawableText(s.body) + ")"; };
    if (!drawablePosition(s.assumed)) return checkPosition(s.assumed, what() + "'s assumed position");
    if (!std::isfinite(s.zn) || !std::isfinite(s.intercept) || s.intercept < 0)
      return refused(what() + " has an azimuth or intercept that is not finite and positive");
    if (const Position at = interceptPoint(s); !drawablePosition(at)) return checkPosition(at, what() + "'s intercept");
  }
  return passed;
}

std::vector<Position> pointsToShow(const PlotSheet& sheet) {
  std::vector<Position> points;
  if (sheet.fix) {
    points.push_back(sheet.fix->position);
    if (const auto& e = sheet.fix->ellipse) {
      for (double turn = 0; turn < fullTurn; turn += quarterTurn)
        points.push_back(rhumbPoint(sheet.fix->position, e->majorBearing + turn,
                                          std::fmod(turn, 2 * quarterTurn) == 0 ? e->semiMajor
                                                                                : e->semiMinor));
    }
  }
  if (sheet.fixWithAll) points.push_back(*sheet.fixWithAll);
  if (sheet.dr) {
    points.push_back(sheet.dr->position);
    for (const PlotDeadReckoning::Leg& leg : sheet.dr->legs) points.push_back(leg.to);
    points.push_back(drAtFixTime(*sheet.dr));
  }
  for (const PlotSight& s : sheet.sights) {
    points.push_back(s.assumed);
    points.push_back(interceptPoint(s));
  }
  return points;
}

double graticuleStep(double pointsPerMinute, double minSpacing) {
  for (double step : steps)
    if (step * pointsPerMinute >= minSpacing) return step;
  return steps[std::size(steps) - 1];
}

PageRect plotAreaOn(PaperSize page) {
  return {areaLeft, areaTop, page.width - areaRightMargin, page.height - areaBottomMargin};
}

SheetLayout layoutSheet(const PlotSheet& sheet) {
  const std::vector<Position> points = pointsToShow(sheet);
  Position centre{};
  if (sheet.fix) {
    centre = sheet.fix->position;
  } else if (!sheet.sights.empty()) {
    // No fix: the middle of the intercept points, found on the page of the first so that the
    // longitudes' mean does not jump at the date line.
    const Position first = interceptPoint(sheet.sights.front());
    const SheetProjection unit(first, {0, 0}, 1);
    PagePoint sum{};
    for (const PlotSight& s : sheet.sights) {
      const PagePoint p = unit.toPage(interceptPoint(s));
      sum.x += p.x;
      sum.y += p.y;
    }
    const double n = static_cast<double>(sheet.sights.size());
    centre = unit.toGeo({sum.x / n, sum.y / n});
  } else if (sheet.dr) {
    centre = sheet.dr->position;
  }
  const PaperSize page = paperSize(sheet.paper);
  const PageRect area = plotAreaOn(page);
  // Every point in minutes of longitude from the centre, on a projection of unit scale.
  const SheetProjection unit(centre, {0, 0}, 1);
  double halfWidth = minHalfSpan, halfHeight = minHalfSpan / std::cos(centre.lat / degPerRad);
  for (const Position& p : points) {
    const PagePoint u = unit.toPage(p);
    halfWidth = std::max(halfWidth, std::fabs(u.x));
    halfHeight = std::max(halfHeight, std::fabs(u.y));
  }
  const double scale = std::min((area.width() / 2 - fitMargin) / halfWidth,
                                (area.height() / 2 - fitMargin) / halfHeight);
  SheetProjection projection(centre, area.centre(), scale);
  return {page, area, area.bottom + legendBelowArea, projection, graticuleStep(projection.pointsPerNm(centre.lat), minGridSpacing),
          graticuleStep(scale, minGridSpacing)};
}

}  // namespace tarnwell
