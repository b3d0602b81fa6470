// What a drawing gives: its file's bytes, whole, or why it was not drawn.
#pragma once

#include <string>

#include "runtime/Result.h"

namespace tarnwell {

// A drawing's file content, whole (SVG, PDF or PNG).
struct DrawnFile {
  std::string bytes;
};

// Why a drawing was not made: one line naming the file and why, and whether it was refused for
// what the drawing holds or the name asks (badSheet) rather than for cairo or the memory.
struct DrawingRefusal {
  std::string message;
  bool badSheet = false;
};

// A drawing (a sheet, a sky plot, a sight form): its file, or the refusal.
using PlotRendering = Result<DrawnFile, DrawingRefusal>;

}  // namespace tarnwell
