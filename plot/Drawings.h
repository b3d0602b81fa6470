// The drawings: each takes plain data and gives a file's whole bytes (the plotting sheet, and
// every other page, form or plot a command draws).
//
// They are drawn with cairo, and cairo with its fonts and image libraries is some twenty shared
// libraries that a command which draws nothing should not load. So the drawings are built into
// the drawing module (tarnwell-drawing.so, beside the commands program: plot/'s code with cairo)
// and reached only through this table: the commands program sets a loader (platform/
// DrawingModule.h, dlopen) that loads the module the first time a drawing is asked for. A
// program that links the drawings itself (the tests, the benchmarks) sets the in-process table
// instead (drawingTable(), plot/DrawingTable.cpp).
//
// A new drawing: one more entry in Drawings, its function set in plot/DrawingTable.cpp, and its
// command calling drawings(). The table is read across the module's boundary, built by the same
// compiler from the same tree; an entry takes its data by const reference and returns its result
// by value, and throws nothing (the module's entries catch everything and return the failure).
#pragma once

#include <string>

#include <vector>

#include "plot/DrawingsLoader.h"
#include "plot/PlotSheet.h"
#include "plot/PrintedPages.h"
#include "plot/SightForm.h"
#include "plot/SkyPlot.h"

namespace tarnwell {

struct Drawings {
  // The plotting sheet, as renderPlotSheet (plot/PlotSheet.h) draws it.
  PlotRendering (*plotSheet)(const PlotSheet& sheet, const std::string& path) = nullptr;
  // The planner's sky plot, as renderSkyPlot (plot/SkyPlot.h) draws it.
  PlotRendering (*skyPlot)(const SkyPlot& plot, const std::string& path) = nullptr;
  // The almanac's printed pages, as renderPrintedPages (plot/PrintedPages.h) draws them.
  PagesRendering (*printedPages)(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title) = nullptr;
  // The worked sight-reduction form, as renderSightForm (plot/SightForm.h) draws it.
  PlotRendering (*sightForm)(const SightFormSheet& form, const std::string& path) = nullptr;
};

// The drawings, through the loader (which loads the module the first time); refused, with the
// reason, when there is no loader or the module cannot be loaded.
Result<const Drawings*> drawings();

// The table of the drawings linked into this program (in the drawing module, and in the programs
// that link plot/'s drawing code themselves), and a loader that gives it.
const Drawings& drawingTable();
Result<const Drawings*> inProcessDrawings();

}  // namespace tarnwell
