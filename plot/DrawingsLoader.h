// How a program reaches the drawings (plot/Drawings.h): the drawing module's file and its one
// entry, and the loader a program sets, for the entry points that need none of the drawings' own
// types.
#pragma once

#include "runtime/Result.h"

namespace tarnwell {

struct Drawings;

// The module's entry: extern "C" const Drawings* tarnwell_drawings();
inline constexpr const char* drawingModuleEntry = "tarnwell_drawings";
// Its file, beside the commands program.
inline constexpr const char* drawingModuleFile = "tarnwell-drawing.so";

// How a program reaches the drawings: their table, or the reason (one line) when it cannot.
using DrawingsLoader = Result<const Drawings*> (*)();

// Set once, at the start of a program, before any drawing is asked for.
void setDrawingsLoader(DrawingsLoader loader);

}  // namespace tarnwell
