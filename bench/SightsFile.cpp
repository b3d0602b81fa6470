// Writes the answers of N sights for a redirected run: fourteen answer lines a sight, "y" between
// two sights, "n" after the last. Usage: tarnwell_sights N > sights.txt
#include <cstdio>
#include <cstdlib>

#include "bench/BenchSights.h"

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  if (count < 1) {
    std::fprintf(stderr, "usage: tarnwell_sights N (N >= 1)\n");
    return 2;
  }
  const auto sights = tarnwell::bench::benchSights(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (i > 0) std::fputs("y\n", stdout);
    for (const auto& line : tarnwell::bench::answerLines(sights[i].entry)) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
    }
  }
  std::fputs("n\n", stdout);
  return 0;
}
