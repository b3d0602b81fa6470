// The run-time failures that end a run, and where in the program they happen.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwell {

enum class RunError { IllegalFunctionCall = 5, Overflow = 6, DivisionByZero = 11, TypeMismatch = 13 };

std::string_view runErrorMessage(RunError kind);

// The place of a failing operation: the line label of its part of the program (0 for none) and
// the code location, two 16-bit numbers (codeSegment below says what they name).
struct FailurePlace {
  int lineLabel = 0;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Code locations: the segment names the part of the program, the offset the failing operation.
namespace codeSegment {
inline constexpr std::uint16_t driver = 0x0110;      // offsets: 0x0001 normalisation, 0x0002 DO AGAIN
inline constexpr std::uint16_t fieldEntry = 0x0120;  // offsets: 0x0001 number too large, 0x0002 suffix
inline constexpr std::uint16_t solver = 0x0210;      // offset: the solver's step, 1 to 26
inline constexpr std::uint16_t report = 0x0310;      // offset: the report row
inline constexpr std::uint16_t degMin = 0x0320;      // offset: the degrees width
}  // namespace codeSegment

inline constexpr int noLineLabel = 0;
inline constexpr int degMinWidth2Label = 1000;
inline constexpr int fieldEntryLabel = 1100;  // also the degrees-and-minutes display of width 3

// Thrown by an operation that fails; the main flow reports it with reportFailure.
struct RunFailure {
  RunError kind;
  FailurePlace place;
};

}  // namespace tarnwell
