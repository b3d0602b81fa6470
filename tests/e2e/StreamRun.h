// Runs the real program with its standard input read from a file and its standard output
// captured: the redirected-streams way of using it (tarnwell < sights.txt > report.txt).
#pragma once

#include <string>
#include <vector>

namespace tarnwell::testing {

struct StreamRunResult {
  int status = -1;     // exit status, or 128 + signal when the program was killed by one
  std::string output;  // everything written to standard output
};

StreamRunResult runWithInput(const std::string& input, const std::vector<std::string>& arguments = {});

}  // namespace tarnwell::testing
