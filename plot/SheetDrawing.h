// The one drawing of the plotting sheet, for every cairo surface.
#pragma once

#include <cairo.h>

#include "plot/PlotSheet.h"
#include "plot/SheetFont.h"
#include "plot/SheetLayout.h"

namespace tarnwell {

// Draws the whole sheet on cr in page points (cr's matrix maps points to the surface: the
// identity for SVG and PDF, a scale for an image). The sheet must pass checkSheet.
void drawPlotSheet(cairo_t* cr, const PlotSheet& sheet, const SheetLayout& layout);

}  // namespace tarnwell
