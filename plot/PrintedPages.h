// Pages of monospaced text printed to PDF: the almanac's openings as a navigator's paper backup.
// The pages come laid out as lines of ASCII text (the almanac's columns are laid out by the
// caller); this draws them, one size of type for the whole document, and gives the file's bytes.
#pragma once

#include <string>
#include <vector>

#include "plot/Paper.h"
#include "plot/PlotRendering.h"
#include "runtime/Result.h"

namespace tarnwell {

struct PrintedPage {
  std::vector<std::string> lines;  // printable ASCII; any other byte is drawn as '?'
};

// The PDF file, whole, or why not (cairo's reason).
using PagesRendering = Result<DrawnFile>;

// The PDF of the pages on A4 (595.3 x 841.9 pt) or US Letter (612 x 792 pt), portrait, margins of
// 10 mm, in DejaVu Sans Mono at the largest size (to 0.1 pt, at most 9 pt) at which the widest line
// and the longest page of the document fit within the margins. The same pages give the same bytes
// (the creation date is left out). Nothing else is drawn: page numbers and rules are the lines'.
PagesRendering renderPrintedPages(const std::vector<PrintedPage>& pages, Paper paper, const std::string& title);

}  // namespace tarnwell
