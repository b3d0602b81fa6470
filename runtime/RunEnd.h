// The end of a run. Every way out of the dialogue (the answer "N", the end of a redirected input,
// a failure or break report, a terminating signal, a hung-up terminal) throws RunEnd with the exit
// status; the program's entry point catches it, gives the terminal back and exits with it.
#pragma once

namespace tarnwell {

inline constexpr int exitSuccess = 0;        // the normal end, the end of the input, a user break
inline constexpr int exitRunFailure = 1;     // a run-time failure report
inline constexpr int exitUsage = 2;          // an unknown command-line argument
inline constexpr int exitStartupRefused = 3; // the terminal cannot be used (too small, no raw mode)
inline constexpr int exitSignalBase = 128;   // a terminating signal ends with 128 + its number

struct RunEnd {
  int status;
};

}  // namespace tarnwell
