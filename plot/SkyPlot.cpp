#include "plot/SkyPlot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plot/LabelPlacer.h"
#include "plot/SheetDrawing.h"
#include "plot/SheetFont.h"
#include "plot/SheetLayout.h"
#include "plot/SheetText.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {

constexpr double titleSize = 15, subtitleSize = 10, labelSize = 7, scaleSize = 7, noteSize = 8.5;
constexpr double titleBaseline = 58, subtitleBaseline = 76;
constexpr double gridGray = 0.6, outsideGray = 0.55, windowGray = 0.85;
constexpr double ringGap = 3.5;          // between a mark and the ring of a chosen set
constexpr double labelGap = 0.5;  // beyond what the mark and its rings cover
constexpr double gridAltitudes[] = {30, 60};
constexpr double spokeStep = 30;          // degrees of azimuth between the spokes
constexpr double barTop = 680, barHeight = 14, barLeft = 70, barRight = 525;
constexpr double barMarginMinutes = 10;   // the bar runs this far beyond the first and last times
constexpr double barTickMinutes = 10;
constexpr double noteTop = 752, noteLeading = 12;
constexpr double moonRadius = 7, sunRadius = 7;

void setGray(cairo_t* cr, double gray) { cairo_set_source_rgb(cr, gray, gray, gray); }

void showCentred(cairo_t* cr, double x, double baseline, const std::string& text) {
  cairo_move_to(cr, x - textAdvance(cr, text) / 2, baseline);
  cairo_show_text(cr, text.c_str());
}

void circle(cairo_t* cr, PagePoint c, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * pi);
}

// A star's mark grows by a magnitude's worth from 5.5 points at -1.5 down to 1 point at 3.5.
double markRadius(const SkyPlotBody& b) {
  if (b.mark == SkyMark::moon) return moonRadius;
  if (b.mark == SkyMark::sun) return sunRadius;
  return std::clamp(4.15 - 0.9 * b.magnitude, 1.0, 5.5);
}

// What a mark with its rings covers, as a square's half side about its centre.
double obstacleRadius(const SkyPlotBody& b) { return markRadius(b) + 1 + ringGap + 4; }

void drawGrid(cairo_t* cr, const SkyPlot& plot) {
  const PagePoint centre{skyPlotCentreX, skyPlotCentreY};
  cairo_set_dash(cr, nullptr, 0, 0);
  setGray(cr, gridGray);
  cairo_set_line_width(cr, 0.3);
  for (double zn = 0; zn < fullTurn; zn += spokeStep) {
    const PagePoint rim = skyPlotPoint(0, zn);
    cairo_move_to(cr, centre.x, centre.y);
    cairo_line_to(cr, rim.x, rim.y);
  }
  for (double h : gridAltitudes) circle(cr, centre, skyPlotRadius * (quarterTurn - h) / quarterTurn);
  cairo_stroke(cr);
  // The limits, dashed, and the horizon.
  const double dashes[] = {4, 2.5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 0.7);
  setGray(cr, 0.3);
  for (double h : {plot.lowestAltitude, plot.highestAltitude}) circle(cr, centre, skyPlotRadius * (quarterTurn - h) / quarterTurn);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  setGray(cr, 0);
  cairo_set_line_width(cr, 1.2);
  circle(cr, centre, skyPlotRadius);
  cairo_stroke(cr);
  // The scale: azimuths round the rim, altitudes up the north spoke.
  setFont(cr, scaleSize);
  for (double zn = 0; zn < fullTurn; zn += spokeStep) {
    const double r = skyPlotRadius + 9;
    const PagePoint p{centre.x + r * sinDeg(zn), centre.y - r * cosDeg(zn)};
    char text[8];
    std::snprintf(text, sizeof text, "%03.0f", zn);
    showCentred(cr, p.x, p.y + 2.5, text);
  }
  setFont(cr, subtitleSize, true);
  const char* cardinals[] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    const double zn = k * quarterTurn, r = skyPlotRadius + 22;
    showCentred(cr, centre.x + r * sinDeg(zn), centre.y - r * cosDeg(zn) + 4, cardinals[k]);
  }
  setFont(cr, scaleSize);
  setGray(cr, 0.35);
  for (double h : {plot.lowestAltitude, gridAltitudes[0], gridAltitudes[1], plot.highestAltitude}) {
    const PagePoint p = skyPlotPoint(h, 0);
    char text[8];
    std::snprintf(text, sizeof text, "%.0f", h);
    cairo_move_to(cr, p.x + 2, p.y - 2);
    cairo_show_text(cr, text);
  }
}

void drawMark(cairo_t* cr, const SkyPlotBody& b) {
  const PagePoint p = skyPlotPoint(b.hc, b.zn);
  const double r = markRadius(b);
  const double gray = b.withinLimits ? 0 : outsideGray;
  cairo_set_dash(cr, nullptr, 0, 0);
  switch (b.mark) {
    case SkyMark::star:
      setGray(cr, gray);
      circle(cr, p, r);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, starMarkLine);
      cairo_stroke(cr);
      break;
    case SkyMark::planet:  // a diamond
      setGray(cr, gray);
      cairo_move_to(cr, p.x, p.y - r - 1);
      cairo_line_to(cr, p.x + r + 1, p.y);
      cairo_line_to(cr, p.x, p.y + r + 1);
      cairo_line_to(cr, p.x - r - 1, p.y);
      cairo_close_path(cr);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, planetMarkLine);
      cairo_stroke(cr);
      break;
    case SkyMark::moon:
      setGray(cr, 1);
      circle(cr, p, r);
      cairo_fill_preserve(cr);
      setGray(cr, gray);
      cairo_set_line_width(cr, moonMarkLine);
      cairo_stroke(cr);
      break;
    case SkyMark::sun:
      setGray(cr, gray);
      circle(cr, p, r);
      cairo_set_line_width(cr, sunMarkLine);
      cairo_stroke(cr);
      circle(cr, p, 1.2);
      cairo_fill(cr);
      break;
  }
  const double outer = r + (b.mark == SkyMark::planet ? 1 : 0) + ringGap;
  if (b.inBestThree) {
    setGray(cr, 0);
    cairo_set_line_width(cr, 1.0);
    circle(cr, p, outer);
    cairo_stroke(cr);
  }
  if (b.inBestFour) {
    const double dashes[] = {2, 1.5};
    setGray(cr, 0);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 0.8);
    circle(cr, p, outer + (b.inBestThree ? 2.5 : 0));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void drawLabels(cairo_t* cr, const SkyPlot& plot) {
  LabelPlacer placer(PageRect{36, 90, a4Width - 36, barTop - 30});
  for (const SkyPlotBody& b : plot.bodies) {
    const PagePoint p = skyPlotPoint(b.hc, b.zn);
    const double r = obstacleRadius(b);
    placer.addObstacle(PageRect{p.x - r, p.y - r, p.x + r, p.y + r});
  }
  // The cardinal letters and the azimuth scale round the rim.
  for (double zn = 0; zn < fullTurn; zn += spokeStep) {
    const bool cardinal = std::fmod(zn, quarterTurn) == 0;
    const double r = skyPlotRadius + (cardinal ? 22 : 9), half = cardinal ? 7 : 8;
    const PagePoint c{skyPlotCentreX + r * sinDeg(zn), skyPlotCentreY - r * cosDeg(zn)};
    placer.addObstacle(PageRect{c.x - half, c.y - half, c.x + half, c.y + half});
    if (cardinal) {
      const double s = skyPlotRadius + 9;
      const PagePoint d{skyPlotCentreX + s * sinDeg(zn), skyPlotCentreY - s * cosDeg(zn)};
      placer.addObstacle(PageRect{d.x - 8, d.y - 5, d.x + 8, d.y + 5});
    }
  }
  setFont(cr, labelSize);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  for (const SkyPlotBody& b : plot.bodies) {
    const std::string text = drawableText(b.name);
    const PagePoint p = skyPlotPoint(b.hc, b.zn);
    const double width = textAdvance(cr, text), height = fe.ascent + fe.descent;
    const LabelBox box = placer.placeNear(p, width, height, obstacleRadius(b) + labelGap);
    setGray(cr, b.withinLimits ? 0 : outsideGray);
    cairo_move_to(cr, box.centre.x - width / 2, box.centre.y - height / 2 + fe.ascent);
    cairo_show_text(cr, text.c_str());
  }
}

void drawTimeBar(cairo_t* cr, const SkyPlot& plot) {
  double first = std::min({plot.windowStart, plot.planned.minutes, plot.windowEnd});
  double last = std::max({plot.windowStart, plot.planned.minutes, plot.windowEnd});
  for (const SkyPlotTime& t : plot.events) {
    first = std::min(first, t.minutes);
    last = std::max(last, t.minutes);
  }
  first -= barMarginMinutes;
  last += barMarginMinutes;
  const auto x = [&](double minutes) { return barLeft + (barRight - barLeft) * (minutes - first) / (last - first); };
  setGray(cr, windowGray);
  cairo_rectangle(cr, x(plot.windowStart), barTop, x(plot.windowEnd) - x(plot.windowStart), barHeight);
  cairo_fill(cr);
  setGray(cr, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, barLeft, barTop, barRight - barLeft, barHeight);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.4);
  for (double m = std::ceil(first / barTickMinutes) * barTickMinutes; m <= last; m += barTickMinutes) {
    cairo_move_to(cr, x(m), barTop + barHeight);
    cairo_line_to(cr, x(m), barTop + barHeight - 3);
  }
  cairo_stroke(cr);
  setFont(cr, labelSize);
  for (std::size_t k = 0; k < plot.events.size(); ++k) {
    const SkyPlotTime& t = plot.events[k];
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, x(t.minutes), barTop - 3);
    cairo_line_to(cr, x(t.minutes), barTop + barHeight);
    cairo_stroke(cr);
    // Alternate rows, so that near times do not write over each other.
    const double baseline = barTop - 6 - (k % 2) * 9;
    showCentred(cr, x(t.minutes), baseline, drawableText(t.label + " " + t.timeText));
  }
  const double px = x(plot.planned.minutes), below = barTop + barHeight;
  cairo_move_to(cr, px, below + 1);
  cairo_line_to(cr, px - 4, below + 8);
  cairo_line_to(cr, px + 4, below + 8);
  cairo_close_path(cr);
  cairo_fill(cr);
  showCentred(cr, px, below + 17, drawableText(plot.planned.label + " " + plot.planned.timeText));
}

void drawSkyPlot(cairo_t* cr, const SkyPlot& plot) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  setGray(cr, 0);
  setFont(cr, titleSize, true);
  showCentred(cr, a4Width / 2, titleBaseline, drawableText(plot.title));
  setFont(cr, subtitleSize);
  showCentred(cr, a4Width / 2, subtitleBaseline, drawableText(plot.subtitle));
  drawGrid(cr, plot);
  for (const SkyPlotBody& b : plot.bodies) drawMark(cr, b);
  drawLabels(cr, plot);
  drawTimeBar(cr, plot);
  setGray(cr, 0);
  setFont(cr, noteSize);
  double baseline = noteTop;
  for (const std::string& note : plot.notes) {
    cairo_move_to(cr, barLeft, baseline);
    cairo_show_text(cr, drawableText(note).c_str());
    baseline += noteLeading;
  }
}

bool finite(const SkyPlot& plot) {
  for (const SkyPlotBody& b : plot.bodies)
    if (!std::isfinite(b.hc) || !std::isfinite(b.zn) || !std::isfinite(b.magnitude)) return false;
  for (const SkyPlotTime& t : plot.events)
    if (!std::isfinite(t.minutes)) return false;
  return std::isfinite(plot.windowStart) && std::isfinite(plot.windowEnd) && std::isfinite(plot.planned.minutes) &&
         std::isfinite(plot.lowestAltitude) && std::isfinite(plot.highestAltitude);
}

}  // namespace

PagePoint skyPlotPoint(double hc, double zn) {
  const double r = skyPlotRadius * (quarterTurn - hc) / quarterTurn;
  return {skyPlotCentreX + r * sinDeg(zn), skyPlotCentreY - r * cosDeg(zn)};
}

PlotRendering renderSkyPlot(const SkyPlot& plot, const std::string& path) {
  const Result<PlotFormat> format = plotFormatFor(path);
  if (!format) return plotRefusal(plotWriteFailure(path, format.why().message), true);
  if (!finite(plot)) return plotRefusal("cannot draw " + plotFileName(path) + ": a figure that is not a number", true);
  DrawnFile drawn;
  const cairo_status_t status =
      drawPlotPage(*format, a4Width, a4Height, drawableText(plot.title), [&](cairo_t* cr) { drawSkyPlot(cr, plot); }, drawn.bytes);
  if (status != CAIRO_STATUS_SUCCESS) return plotRefusal(plotWriteFailure(path, cairo_status_to_string(status)));
  return drawn;
}

}  // namespace tarnwell
