// Where everything goes on the A4 page: the plotting area, the projection centred on the fix and
// scaled so that every line of position, assumed position and the DR fit, and the graticule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/PageGeometry.h"
#include "plot/PlotSheet.h"
#include "plot/SheetProjection.h"
#include "runtime/Result.h"

namespace tarnwell {

// The point where a sight's line of position crosses its azimuth line: the AP moved by the
// intercept toward the body or away from it.
Position interceptPoint(const PlotSight& sight);

// The DR carried along its track to the fix time.
Position drAtFixTime(const PlotDeadReckoning& dr);

// The text of the first figure in sheet that cannot be drawn (a position that is not finite or is
// too near a pole for a Mercator sheet, a negative distance) refused with its text, or passed.
Checked checkSheet(const PlotSheet& sheet);

struct SheetLayout {
  PaperSize page;             // the paper, points
  PageRect plotArea;          // the framed plotting area
  double legendTop = 0;       // the baseline of the legend's and the sight table's first row
  SheetProjection projection;  // centred on the fix, or without one on the middle of the lines
  double latStep = 1;         // minutes of latitude between parallels of the graticule
  double lonStep = 1;         // minutes of longitude between meridians
};

// The plotting area on paper: 62 points from the left edge, 150 from the top (the title block
// above it), 35.3 from the right and 179.9 from the bottom (the legend and the sight table below
// it): on A4, 62 to 560 across and 150 to 662 down.
PageRect plotAreaOn(PaperSize page);

// The layout of a sheet that checkSheet passes, on its paper. The centre is drawn in the middle of the
// plotting area and the scale is the largest that keeps every point to be drawn a margin inside
// it; the graticule steps are the smallest of 0.1', 0.2', 0.5', 1', 2', 5', 10', ... that keep
// its lines a readable distance apart.
SheetLayout layoutSheet(const PlotSheet& sheet);

// The positions the sheet must show: fix, fix without the wild sight, DR and its end, each AP and
// intercept point, and the ends of the ellipse's axes.
std::vector<Position> pointsToShow(const PlotSheet& sheet);

// A step from the list above (minutes) giving at least minSpacing points at pointsPerMinute.
double graticuleStep(double pointsPerMinute, double minSpacing);

}  // namespace tarnwell
