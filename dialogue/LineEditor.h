#pragma once

#include <string>

namespace tarnwell {

class Console;

// The line entry: typing and editing one line of up to 255 characters at the cursor until Enter.
// Returns the whole text; the cursor is left at the end of the text (the caller ends the line).
std::string editLine(Console& console);

}  // namespace tarnwell
