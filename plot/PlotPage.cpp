#include "plot/PlotPage.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "plot/GrayPng.h"
#include "plot/SheetText.h"
#include "runtime/Ascii.h"

namespace tarnwell {

namespace {

// The writers cairo and the PNG encoder are given: each piece appended to the bytes.
cairo_status_t appendToText(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool appendPiece(void* closure, const unsigned char* data, std::size_t length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return true;
}

// Cairo names the drawing's group in an SVG after a count of every surface the process has made
// ("surface1", "surface6", ...). The names are numbered afresh in order of appearance, so that the
// same sheet gives the same bytes however many were drawn before it.
std::string renumberSurfaceIds(const std::string& svg) {
  static constexpr std::string_view prefix = "surface";
  std::map<std::string, std::string> renamed;
  std::string out;
  out.reserve(svg.size());
  std::size_t from = 0;
  for (std::size_t at = svg.find(prefix); at != std::string::npos; at = svg.find(prefix, at + 1)) {
    const bool quoted = at > 0 && (svg[at - 1] == '"' || svg[at - 1] == '#');
    std::size_t end = at + prefix.size();
    while (end < svg.size() && isAsciiDigit(svg[end])) ++end;
    if (!quoted || end == at + prefix.size() || end >= svg.size() || svg[end] != '"') continue;
    const std::string name = svg.substr(at, end - at);
    auto [it, added] = renamed.try_emplace(name, std::string(prefix) + std::to_string(renamed.size() + 1));
    out.append(svg, from, at - from);
    out += it->second;
    from = end;
  }
  out.append(svg, from, std::string::npos);
  return out;
}


// Each page drawn at its place on the surface: its own page of a PDF, or one under another.
void drawEach(PlotFormat format, cairo_t* cr, double height, int pages, const std::function<void(cairo_t*, int)>& draw) {
  for (int page = 0; page < pages; ++page) {
    cairo_save(cr);
    if (format != PlotFormat::Pdf) cairo_translate(cr, 0, height * page);
    draw(cr, page);
    cairo_restore(cr);
    if (format == PlotFormat::Pdf) cairo_show_page(cr);
  }
}

// The pages drawn on a vector surface (SVG or PDF), its file's bytes appended to bytes.
cairo_status_t drawVector(PlotFormat format, double width, double height, int pages, const std::string& title,
                          const std::function<void(cairo_t*, int)>& draw, std::string& bytes) {
  cairo_surface_t* surface = nullptr;
  if (format == PlotFormat::Svg) {
    surface = cairo_svg_surface_create_for_stream(appendToText, &bytes, width, height * pages);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
  } else {
    surface = cairo_pdf_surface_create_for_stream(appendToText, &bytes, width, height);
    // The same bytes for the same sheet: a fixed creation date rather than the clock's.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tarnwell");
  }
  cairo_t* cr = cairo_create(surface);
  drawEach(format, cr, height, pages, draw);
  if (format == PlotFormat::Svg) cairo_show_page(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_SUCCESS && format == PlotFormat::Svg) bytes = renumberSurfaceIds(bytes);
  return status;
}

// The pages drawn as a gray image, its PNG file's bytes appended to bytes.
cairo_status_t drawImage(double pageWidth, double pageHeight, int pages, const std::function<void(cairo_t*, int)>& draw,
                         std::string& bytes) {
  const double dotsPerPoint = imageDotsPerInch / pointsPerInch;
  const int width = static_cast<int>(std::lround(pageWidth * dotsPerPoint));
  const int height = static_cast<int>(std::lround(pageHeight * pages * dotsPerPoint));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, dotsPerPoint, dotsPerPoint);
  drawEach(PlotFormat::Png, cr, pageHeight, pages, draw);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS && !writeGrayPng(surface, appendPiece, &bytes))
    status = CAIRO_STATUS_WRITE_ERROR;
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

PlotRendering plotRefusal(std::string error, bool badSheet) { return DrawingRefusal{std::move(error), badSheet}; }

std::string plotWriteFailure(const std::string& path, const std::string& why) {
  return "cannot write " + plotFileName(path) + ": " + why;
}

cairo_status_t drawPlotPage(PlotFormat format, double width, double height, const std::string& title,
                            const std::function<void(cairo_t*)>& draw, std::string& bytes) {
  return drawPlotPages(format, width, height, 1, title, [&draw](cairo_t* cr, int) { draw(cr); }, bytes);
}

cairo_status_t drawPlotPages(PlotFormat format, double width, double height, int pages, const std::string& title,
                             const std::function<void(cairo_t*, int)>& draw, std::string& bytes) {
  return format == PlotFormat::Png ? drawImage(width, height, pages, draw, bytes)
                                   : drawVector(format, width, height, pages, title, draw, bytes);
}

}  // namespace tarnwell
