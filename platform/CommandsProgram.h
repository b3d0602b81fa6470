// The hand-over from the interactive program to the commands. "tarnwell almanac ..." and
// "tarnwell fix ..." run in the commands module (platform/CommandsModule.h), which carries the
// almanac, the fix and the plotting libraries and is loaded only for a command, so that the
// interactive program starts without mapping any of them.
#pragma once

namespace tarnwell {

// Loads the commands module and runs the command of argv[1] in this process, which then ends with
// the command's exit status (without the static destructors: CommandsProgram.cpp says why). The
// module is looked for only beside this program's own file (the build directory) and where the
// installation puts it (../libexec/tarnwell from the program's folder), never through a search
// path. When it cannot be loaded: one line on standard error, and the result is
// exitCommandFailure ("tarnwell COMMAND: out of memory" when the room to map it is wanting).
int runCommandsProgram(int argc, char** argv);

// "tarnwell COMMAND: out of memory" on standard error, written without taking memory: there is
// none to take.
void reportCommandOutOfMemory(const char* command) noexcept;

}  // namespace tarnwell
