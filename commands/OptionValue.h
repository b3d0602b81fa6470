// The one rule for the value of every option of the commands: blanks around it are not part of it
// (as around a field of the sight log), and a value that is empty, or blanks only, is refused:
// "--course: an empty value (leave the option out for its default)". A value is never taken as
// the default because it is empty. A number is a plain decimal number ("5", "-0.5", "12."), as
// in the log: never "0x10", "1e3" or "inf". (A file name, such as --plot's, is taken as written:
// its blanks are part of it; only an empty one is refused.)
#pragma once

#include <string>
#include <string_view>

#include "runtime/Result.h"

namespace tarnwell {

// The value without the blanks around it.
std::string_view trimmedValue(std::string_view text);

// The refusal of an empty value of option ("--course"), or passed when the value is not empty.
Checked checkNotEmpty(std::string_view option, std::string_view text);

}  // namespace tarnwell
