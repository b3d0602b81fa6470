// The table of the drawings, as the drawing module gives it (its entry, tarnwell_drawings) and as
// a program that links the drawing code itself uses it.
#include <new>

#include "plot/Drawings.h"

namespace tarnwell {

namespace {

// The entries throw nothing across the table: memory that runs out is a drawing not finished.
PlotRendering plotSheetEntry(const PlotSheet& sheet, const std::string& path) noexcept {
  try {
    return renderPlotSheet(sheet, path);
  } catch (const std::bad_alloc&) {
    return plotRefusal("cannot write " + plotFileName(path) + ": out of memory");
  }
}

PlotRendering skyPlotEntry(const SkyPlot& plot, const std::string& path) noexcept {
  try {
    return renderSkyPlot(plot, path);
  } catch (const std::bad_alloc&) {
    return plotRefusal("cannot write " + plotFileName(path) + ": out of memory");
  }
}

PagesRendering printedPagesEntry(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title) noexcept {
  try {
    return renderPrintedPages(pages, paper, title);
  } catch (const std::bad_alloc&) {
    return refused("out of memory");
  }
}

PlotRendering sightFormEntry(const SightFormSheet& form, const std::string& path) noexcept {
  try {
    return renderSightForm(form, path);
  } catch (const std::bad_alloc&) {
    return plotRefusal("cannot write " + formFileName(path) + ": out of memory");
  }
}

}  // namespace

const Drawings& drawingTable() {
  static const Drawings table{plotSheetEntry, skyPlotEntry, printedPagesEntry, sightFormEntry};
  return table;
}

Result<const Drawings*> inProcessDrawings() { return &drawingTable(); }

}  // namespace tarnwell

// The drawing module's one exported symbol.
extern "C" __attribute__((visibility("default"))) const tarnwell::Drawings* tarnwell_drawings() {
  return &tarnwell::drawingTable();
}
