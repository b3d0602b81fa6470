// How a run ends other than by the answer "N": the failure report, the break report, and the
// common end of every run.
#pragma once

#include <atomic>
#include <string>

#include "console/Console.h"
#include "runtime/RunError.h"

namespace tarnwell {

// The failure line ("Overflow in line No line number in module TARNWL19 at address 0210:0001"),
// then endRun with the key prompt owed. Never returns.
[[noreturn]] void reportFailure(Console& console, RunError kind, const FailurePlace& place);

// Ends the run with "*Break*" if a break was requested; ends it at once on a terminating signal.
// Inline: with no request come yet (the keyboard's flag down), one relaxed load.
void pollRequests(Console& console);
inline void pollBreak(Console& console) {
  const std::atomic<bool>* raised = console.requestFlag();
  if (raised != nullptr && !raised->load(std::memory_order_relaxed)) return;
  pollRequests(console);
}

// Drops the keys waiting, writes "*Break*" at the cursor, then endRun with the key prompt owed.
[[noreturn]] void reportBreak(Console& console);

// The common end: the key prompt when it is owed and both streams are the terminal, then RunEnd.
[[noreturn]] void endRun(Console& console, bool keyPromptOwed, int status);

// The failure line's text, without line ends.
std::string failureLine(RunError kind, const FailurePlace& place);

}  // namespace tarnwell
