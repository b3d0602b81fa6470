// A page drawn with cairo into the bytes of a file: SVG, PDF or an 8-bit gray PNG at 150 dots an
// inch. The plotting sheet and the sky plot are both drawn through it; nothing else in the tree
// makes a cairo surface, so that the formats' settings (a fixed PDF date, the SVG's renumbered
// ids, the PNG's gray) hold for every drawing.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

#include "plot/PlotRendering.h"
#include "runtime/Result.h"

namespace tarnwell {

enum class PlotFormat { Svg, Pdf, Png };

// The format a file name asks for by its extension (".svg", ".pdf", ".png", any case); refused
// ("the name must end in .svg, .pdf or .png") for another extension or none.
Result<PlotFormat> plotFormatFor(const std::string& path);

// How a refusal names a drawing's file: "the plot 'PATH'", with each byte of the path that is a
// control byte or not UTF-8 shown as '?'. A file that cannot be written is named this way too:
// "cannot write the plot 'PATH': REASON".
std::string plotFileName(const std::string& path);

inline constexpr double pointsPerInch = 72;
inline constexpr double imageDotsPerInch = 150;  // A4 at 150 dpi: 1240 x 1754 pixels

// "cannot write the plot 'PATH': WHY", "cannot draw the plot 'PATH': WHY" as a refusal; badSheet
// when it is for what was asked.
PlotRendering plotRefusal(std::string error, bool badSheet = false);
std::string plotWriteFailure(const std::string& path, const std::string& why);

// The page drawn by draw (in points, y down, on a white page it must paint itself) in format,
// width x height points; its file's bytes appended to bytes. title names a PDF's document. The
// same drawing gives the same bytes. The status is cairo's (CAIRO_STATUS_WRITE_ERROR when the PNG
// encoder failed).
cairo_status_t drawPlotPage(PlotFormat format, double width, double height, const std::string& title,
                            const std::function<void(cairo_t*)>& draw, std::string& bytes);

// Pages 0 to pages - 1 (pages >= 1) drawn by draw(cr, page) as drawPlotPage draws one: a PDF has
// each on a page of its own; an SVG and a PNG are one drawing of width x (pages x height) points
// with the pages one under another, each drawn with its top at the origin.
cairo_status_t drawPlotPages(PlotFormat format, double width, double height, int pages, const std::string& title,
                             const std::function<void(cairo_t*, int)>& draw, std::string& bytes);

}  // namespace tarnwell
