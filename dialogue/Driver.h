#pragma once

namespace tarnwell {

class Console;

// The whole interactive run: start-up, the banner, the cycle of prompts, reduction, report and
// DO AGAIN. Returns only by throwing RunEnd.
[[noreturn]] void runTarnwell(Console& console);

}  // namespace tarnwell
