#include "plot/PlotSheet.h"

#include <cairo.h>

#include <string>

#include "plot/PlotPage.h"
#include "plot/SheetDrawing.h"
#include "plot/SheetLayout.h"
#include "plot/SheetText.h"

namespace tarnwell {

PlotRendering renderPlotSheet(const PlotSheet& sheet, const std::string& path) {
  const Result<PlotFormat> format = plotFormatFor(path);
  if (!format) return plotRefusal(plotWriteFailure(path, format.why().message), true);
  if (const Checked drawable = checkSheet(sheet); !drawable)
    return plotRefusal("cannot draw " + plotFileName(path) + ": " + drawable.why().message, true);
  const SheetLayout layout = layoutSheet(sheet);
  DrawnFile drawn;
  const cairo_status_t status = drawPlotPage(*format, layout.page.width, layout.page.height, drawableText(sheet.title),
                                             [&](cairo_t* cr) { drawPlotSheet(cr, sheet, layout); }, drawn.bytes);
  if (status != CAIRO_STATUS_SUCCESS) return plotRefusal(plotWriteFailure(path, cairo_status_to_string(status)));
  return drawn;
}

}  // namespace tarnwell

