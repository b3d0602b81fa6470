// The library calls the solver really makes, as built: this program is linked with the math
// library's sine, cosine, sincos, arctangent and square root wrapped (-Wl,--wrap=...), runs
// reduceSight once on each bench sight and records every call with its argument.
//
//   tarnwell_callcensus --table FILE   writes the calls as a C++ table (the floor benchmark replays it)
//   tarnwell_callcensus                prints the calls of one reduction by function
//
// A square root inside the inverse sine and cosine is one instruction, not a call, so the census
// cannot see it; the floor takes those three from the solver's inverse functions instead.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSights.h"
#include "bench/SolverCalls.h"
#include "reduction/Reduction.h"
#include "reduction/SightReduction.h"

namespace {

bool recording = false;
std::vector<tarnwell::bench::SolverCall> calls;

void record(tarnwell::bench::CallKind kind, double x) {
  if (recording) calls.push_back({kind, x});
}

}  // namespace

extern "C" {
double __real_sin(double);
double __real_cos(double);
double __real_atan(double);
double __real_sqrt(double);
void __real_sincos(double, double*, double*);

double __wrap_sin(double x) {
  record(tarnwell::bench::CallKind::Sine, x);
  return __real_sin(x);
}
double __wrap_cos(double x) {
  record(tarnwell::bench::CallKind::Cosine, x);
  return __real_cos(x);
}
double __wrap_atan(double x) {
  record(tarnwell::bench::CallKind::Arctangent, x);
  return __real_atan(x);
}
double __wrap_sqrt(double x) {
  record(tarnwell::bench::CallKind::RootCall, x);
  return __real_sqrt(x);
}
void __wrap_sincos(double x, double* s, double* c) {
  record(tarnwell::bench::CallKind::SineCosine, x);
  __real_sincos(x, s, c);
}
}

int main(int argc, char** argv) {
  using namespace tarnwell::bench;
  const auto sights = benchSights(microSightCount);
  std::vector<std::size_t> firstCall;
  for (const auto& s : sights) {
    tarnwell::Reduction r;
    firstCall.push_back(calls.size());
    recording = true;
    tarnwell::reduceSight(s.sight, r);
    recording = false;
  }
  firstCall.push_back(calls.size());

  if (argc == 3 && std::strcmp(argv[1], "--table") == 0) {
    FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
      std::perror(argv[2]);
      return 1;
    }
    std::fprintf(out, "// Written by tarnwell_callcensus: every library call of reduceSight on the bench sights.\n");
    std::fprintf(out, "inline constexpr std::size_t recordedCallStarts[] = {");
    for (std::size_t i = 0; i < firstCall.size(); ++i) std::fprintf(out, "%s%zu", i ? ", " : "", firstCall[i]);
    std::fprintf(out, "};\ninline constexpr SolverCall recordedCalls[] = {\n");
    for (const auto& c : calls) std::fprintf(out, "    {CallKind(%d), %a},\n", static_cast<int>(c.kind), c.x);
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
  }

  // Counts by function, per sight (the same for every sight unless the solver branches around a
  // call), most frequent first: "5 sincos, 3 atan, 3 cos, 1 sin".
  std::map<std::string, std::size_t> counts;
  for (const auto& c : calls) ++counts[callName(c.kind)];
  std::vector<std::pair<std::size_t, std::string>> ordered;
  for (const auto& [name, n] : counts) ordered.emplace_back(n, name);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("library calls of reduceSight over %zu sights, per sight: ", sights.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    std::printf("%s%g %s", i ? ", " : "", static_cast<double>(ordered[i].first) / static_cast<double>(sights.size()),
                ordered[i].second.c_str());
  }
  std::printf("\n");
  return 0;
}
