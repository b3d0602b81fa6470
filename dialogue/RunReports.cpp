#include "dialogue/RunReports.h"

#include <atomic>

#include "console/Console.h"
#include "runtime/RunEnd.h"

namespace tarnwell {

namespace {

constexpr std::string_view moduleName = "TARNWL19";
constexpr std::string_view breakText = "*Break*";
constexpr std::string_view keyPromptText = "Hit any key to return to system";
constexpr int keyPromptPauseMs = 500;  // keys typed in this moment after the report do not count

void appendHex4(std::string& out, std::uint16_t value) {
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hexDigits[(value >> shift) & 0xF]);
}


}  // namespace

std::string failureLine(RunError kind, const FailurePlace& place) {
  std::string line(runErrorMessage(kind));
  line += " in line ";
  if (place.lineLabel != noLineLabel) {
    line += std::to_string(place.lineLabel);
    line += " of ";
  } else {
    line += "No line number in ";
  }
  line += "module ";
  line += moduleName;
  line += " at address ";
  appendHex4(line, place.segment);
  line += ':';
  appendHex4(line, place.offset);
  return line;
}

void reportFailure(Console& console, RunError kind, const FailurePlace& place) {
  {
    Console::Batch batch(console);
    console.lineEnd();
    console.writeChars(failureLine(kind, place));
    console.lineEnd();
  }
  endRun(console, true, exitRunFailure);
}

// pollBreak once a request may have come (or on a keyboard without the flag).
void pollRequests(Console& console) {
  if (const auto status = console.signalStatus()) throw RunEnd{*status};
  if (console.takeBreak()) reportBreak(console);
}

void reportBreak(Console& console) {
  // Only keys waiting at a keyboard are dropped; a redirected input is not read any further.
  if (!console.inputIsStream()) console.flushTypeAhead();
  console.writeChars(breakText);
  endRun(console, true, exitSuccess);
}

void endRun(Console& console, bool keyPromptOwed, int status) {
  const bool interactive = console.mode() == ConsoleMode::Screen && !console.inputIsStream();
  if (keyPromptOwed && interactive) {
    {
      Console::Batch batch(console);
      console.lineEnd();
      console.writeChars(keyPromptText);
    }
    console.pause(keyPromptPauseMs);
    console.flushTypeAhead();
    // One key, read without echo. A break now has no effect; a terminating signal still ends.
    for (;;) {
      if (const auto status = console.signalStatus()) throw RunEnd{*status};
      console.takeBreak();
      if (console.waitKey()) break;
    }
    console.lineEnd();
  }
  throw RunEnd{status};
}

}  // namespace tarnwell

