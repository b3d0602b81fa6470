// A drawing's file as a command names it: its format from its extension, and how a refusal names
// it (the plot's, the form's). Plain C++, apart from the drawing itself, so that a command can check a --plot name
// without the drawing module.
#include <string>

#include "plot/PlotPage.h"
#include "plot/SightForm.h"
#include "plot/SheetText.h"
#include "runtime/Ascii.h"

namespace tarnwell {

Result<PlotFormat> plotFormatFor(const std::string& path) {
  const auto unknown = [] { return refused("the name must end in .svg, .pdf or .png"); };
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return unknown();
  const std::string extension = asciiLowerCase(path.substr(dot));
  if (extension == ".svg") return PlotFormat::Svg;
  if (extension == ".pdf") return PlotFormat::Pdf;
  if (extension == ".png") return PlotFormat::Png;
  return unknown();
}

std::string plotFileName(const std::string& path) { return "the plot '" + drawableText(path) + "'"; }

std::string formFileName(const std::string& path) { return "the form '" + drawableText(path) + "'"; }

}  // namespace tarnwell
