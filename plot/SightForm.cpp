#include "plot/SightForm.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "plot/PlotPage.h"
#include "plot/SheetDrawing.h"
#include "plot/SheetFont.h"
#include "plot/SheetLayout.h"
#include "plot/SheetText.h"

namespace tarnwell {

namespace {

constexpr double margin = 36;
constexpr double gutter = 18;
constexpr double titleSize = 13, subtitleSize = 9, headingSize = 10, stepSize = 8.6, resultSize = 10;
constexpr double stepLeading = 11.4;
constexpr double titleBlock = 44;       // from the top margin to the first row of sights
constexpr double boxPadding = 6;
constexpr double valueColumn = 0.49;    // of a box's width: where the values end (right-aligned)
constexpr double noteGap = 6;

struct Page {
  double width, height;
};

Page pageOf(Paper paper) { return {paperSize(paper).width, paperSize(paper).height}; }

void show(cairo_t* cr, double x, double baseline, const std::string& text) {
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, drawableText(text).c_str());
}

int pageCount(const SightFormSheet& form) {
  return std::max<int>(1, static_cast<int>((form.sights.size() + formSightsPerPage - 1) / formSightsPerPage));
}

// The height a sight's box takes.
double boxHeight(const FormSight& sight) {
  return boxPadding * 2 + headingSize * 1.6 + stepLeading * static_cast<double>(sight.steps.size());
}

void drawBox(cairo_t* cr, const FormSight& sight, double left, double top, double width) {
  const double height = boxHeight(sight);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, left, top, width, height);
  cairo_stroke(cr);
  double baseline = top + boxPadding + headingSize;
  setFont(cr, headingSize, true);
  show(cr, left + boxPadding, baseline, sight.heading);
  setFont(cr, headingSize * 0.85);
  const std::string time = drawableText(sight.timeText);
  show(cr, left + width - boxPadding - textAdvance(cr, time), baseline, time);
  baseline += headingSize * 0.6;
  cairo_set_line_width(cr, 0.4);
  cairo_move_to(cr, left, baseline);
  cairo_line_to(cr, left + width, baseline);
  cairo_stroke(cr);
  const double valueRight = left + width * valueColumn;
  for (std::size_t i = 0; i < sight.steps.size(); ++i) {
    const FormStep& s = sight.steps[i];
    baseline += stepLeading;
    // Every other step on a light band, as a printed form guides the eye.
    if (i % 2 == 1) {
      cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
      cairo_rectangle(cr, left + 0.5, baseline - stepLeading + 2.6, width - 1, stepLeading);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    setFont(cr, stepSize);
    show(cr, left + boxPadding, baseline, s.step);
    setFont(cr, stepSize, true);
    const std::string value = drawableText(s.value);
    show(cr, valueRight - textAdvance(cr, value), baseline, value);
    // A note too long for the room beside the value is set smaller until it fits.
    const double room = left + width - boxPadding - (valueRight + noteGap);
    double noteSize = stepSize * 0.84;
    setFont(cr, noteSize);
    if (const double wide = textAdvance(cr, drawableText(s.note)); wide > room) setFont(cr, noteSize * room / wide);
    show(cr, valueRight + noteGap, baseline, s.note);
  }
}

// One page of the form at the current origin: its title, up to four sights, and on the last page
// the result.
void drawPage(cairo_t* cr, const SightFormSheet& form, const Page& page, int number, int pages) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, page.width, page.height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  setFont(cr, titleSize, true);
  show(cr, margin, margin + titleSize, form.title);
  setFont(cr, subtitleSize);
  show(cr, margin, margin + titleSize + subtitleSize * 1.7, form.subtitle);
  if (pages > 1) {
    const std::string pageText = "page " + std::to_string(number + 1) + " of " + std::to_string(pages);
    show(cr, page.width - margin - textAdvance(cr, pageText), margin + titleSize, pageText);
  }
  const double width = (page.width - 2 * margin - gutter) / 2;
  double rowTop = margin + titleBlock;
  double bottom = rowTop;
  for (int row = 0; row < 2; ++row) {
    double rowHeight = 0;
    for (int column = 0; column < 2; ++column) {
      const std::size_t i = static_cast<std::size_t>(number * formSightsPerPage + row * 2 + column);
      if (i >= form.sights.size()) break;
      drawBox(cr, form.sights[i], margin + column * (width + gutter), rowTop, width);
      rowHeight = std::max(rowHeight, boxHeight(form.sights[i]));
    }
    if (rowHeight > 0) bottom = rowTop + rowHeight;
    rowTop += rowHeight + gutter;
  }
  if (number == pages - 1) {
    double baseline = bottom + gutter + resultSize;
    for (std::size_t i = 0; i < form.result.size(); ++i) {
      setFont(cr, i == 0 ? resultSize * 1.1 : resultSize, i == 0);
      show(cr, margin, baseline, form.result[i]);
      baseline += resultSize * 1.5;
    }
  }
  cairo_restore(cr);
}

}  // namespace


PlotRendering renderSightForm(const SightFormSheet& form, const std::string& path) {
  const Result<PlotFormat> format = plotFormatFor(path);
  if (!format) return plotRefusal("cannot write " + formFileName(path) + ": " + format.why().message, true);
  const Page page = pageOf(form.paper);
  const int pages = pageCount(form);
  DrawnFile drawn;
  const cairo_status_t status = drawPlotPages(
      *format, page.width, page.height, pages, drawableText(form.title),
      [&](cairo_t* cr, int number) {
        setSheetFontOptions(cr);
        drawPage(cr, form, page, number, pages);
      },
      drawn.bytes);
  if (status != CAIRO_STATUS_SUCCESS)
    return plotRefusal("cannot write " + formFileName(path) + ": " + cairo_status_to_string(status));
  return drawn;
}

}  // namespace tarnwell
