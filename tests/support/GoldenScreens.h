// The screens a navigator checks the program against, as the rows read back (no trailing blanks),
// shared by the tests of the model, of the redirected streams and of the terminal.
#pragma once

#include <string>
#include <vector>

namespace tarnwell::testing {

// A golden row written with "°" as the code page 437 text the screen holds (the degree sign 248).
std::string cp437(std::string row);

// Rows 1 to 24 of the first cycle answered by Enter alone, up to the last prompt's "?".
const std::vector<std::string>& firstCycleRows();

// Rows 1 to 8 of every result screen: the title and the formula diagram.
const std::vector<std::string>& resultDiagramRows();

// Rows 9 to 22 of the result screen for the start-up defaults, and for the second worked example
// (DR 35°20' S 15°45' E, declination 10°15' N, Ho 40°10', GHA 20°30').
const std::vector<std::string>& firstExampleRows();
const std::vector<std::string>& secondExampleRows();

}  // namespace tarnwell::testing
