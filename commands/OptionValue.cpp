#include "commands/OptionValue.h"

#include "runtime/Ascii.h"

namespace tarnwell {

std::string_view trimmedValue(std::string_view text) { return withoutBlanks(text); }

Checked checkNotEmpty(std::string_view option, std::string_view text) {
  if (!trimmedValue(text).empty()) return passed;
  return refused(std::string(option) + ": an empty value (leave the option out for its default)");
}

}  // namespace tarnwell
