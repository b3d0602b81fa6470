#include "runtime/RunError.h"

namespace tarnwell {

std::string_view runErrorMessage(RunError kind) {
  switch (kind) {
    case RunError::IllegalFunctionCall: return "Illegal function call";
    case RunError::Overflow: return "Overflow";
    case RunError::DivisionByZero: return "Division by zero";
    case RunError::TypeMismatch: return "Type mismatch";
  }
  return "Overflow";
}

}  // namespace tarnwell
