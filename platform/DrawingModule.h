// The drawing module loaded on demand: tarnwell-drawing.so (plot/Drawings.h) from the folder of
// the file that holds this code (the commands module, or a program it is linked into), with
// dlopen, the first time a drawing is asked for, and kept loaded for the rest of the run. A program that draws nothing never loads it, nor cairo and its libraries.
#pragma once

#include <string>

#include "plot/DrawingsLoader.h"

namespace tarnwell {

// A DrawingsLoader (plot/Drawings.h): the module's table, or refused with the reason ("the
// drawing module PATH cannot be loaded: WHY", or "out of memory" when its libraries could not be
// mapped for want of it, or when the address space left is less than a drawing is given: asked
// again for each drawing). Loads once; a failure to load is given again as it was.
Result<const Drawings*> loadDrawingModule();

}  // namespace tarnwell
