// The law-of-cosines sight reduction.
//
// A pure function of the sight: no console, no I/O, no state. An arithmetic fault (a result too
// large, an invalid operation, a division of a non-zero value by zero, a sine or cosine argument
// beyond 2^31 radians) is found at the step that makes it, before the value is stored, and thrown
// as SolverFault; no infinity or NaN is ever stored.
#pragma once

#include "reduction/InverseTrig.h"
#include "reduction/Reduction.h"
#include "reduction/Sight.h"

namespace tarnwell {

enum class SolverFaultKind { Overflow, DivisionByZero, IllegalFunctionCall };

struct SolverFault {
  SolverFaultKind kind;
  int step;  // 1 to 26, the step that failed
};

// Called between the steps of a reduction (the main flow's break poll); may throw to end the run.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  virtual void betweenSteps() = 0;
};

void reduceSight(const Sight& sight, Reduction& reduction, StepObserver* observer = nullptr);

}  // namespace tarnwell
