// One recorded library call of the solver: which function, on which argument.
#pragma once

#include <cstddef>

namespace tarnwell::bench {

enum class CallKind : int { Sine, Cosine, SineCosine, Arctangent, RootCall };

struct SolverCall {
  CallKind kind;
  double x;
};

inline const char* callName(CallKind kind) {
  switch (kind) {
    case CallKind::Sine: return "sin";
    case CallKind::Cosine: return "cos";
    case CallKind::SineCosine: return "sincos";
    case CallKind::Arctangent: return "atan";
    case CallKind::RootCall: return "sqrt(call)";
  }
  return "?";
}

// The bench sights of the micro-benchmarks and of the census.
inline constexpr std::size_t microSightCount = 256;

}  // namespace tarnwell::bench
