#include "plot/PrintedPages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tarnwell {

namespace {

constexpr double pointsPerMm = 72 / 25.4;
constexpr double marginPoints = 10 * pointsPerMm;
constexpr double largestTypePoints = 9;
constexpr double lineSpacing = 1.12;  // the line's height, in sizes of type
constexpr const char* typeFace = "DejaVu Sans Mono";

cairo_status_t appendToText(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string printable(const std::string& line) {
  std::string shown = line;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
  return shown;
}

}  // namespace

PagesRendering renderPrintedPages(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title) {
  const double width = paperSize(paper).width;
  const double height = paperSize(paper).height;
  std::size_t columns = 1, rows = 1;
  for (const PrintedPage& page : pages) {
    rows = std::max(rows, page.lines.size());
    for (const std::string& line : page.lines) columns = std::max(columns, line.size());
  }
  DrawnFile out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToText, &out.bytes, width, height);
  // The same bytes for the same pages: a fixed creation date rather than the clock's.
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, printable(title).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tarnwell");
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, typeFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The advance of one character at 1 pt, for the size that fits the widest line.
  cairo_set_font_size(cr, 1);
  cairo_text_extents_t one{};
  cairo_text_extents(cr, "0", &one);
  const double usableWidth = width - 2 * marginPoints, usableHeight = height - 2 * marginPoints;
  double size = largestTypePoints;
  if (one.x_advance > 0) size = std::min(size, usableWidth / (static_cast<double>(columns) * one.x_advance));
  size = std::min(size, usableHeight / (static_cast<double>(rows) * lineSpacing));
  size = std::floor(size * 10) / 10;
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedPage& page : pages) {
    double baseline = marginPoints + size;
    for (const std::string& line : page.lines) {
      if (!line.empty()) {
        cairo_move_to(cr, marginPoints, baseline);
        cairo_show_text(cr, printable(line).c_str());
      }
      baseline += size * lineSpacing;
    }
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return refused(cairo_status_to_string(status));
  return out;
}

}  // namespace tarnwell
