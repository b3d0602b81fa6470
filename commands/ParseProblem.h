// What the command line's parser found wrong, in the commands' own words: an unknown option, an
// argument too many, an option without its value, a value given to a switch, a needed argument
// left out. Each is one line naming the option or the argument ("--course: a value is needed
// (--course DEG)"), never the parser's own text.
#pragma once

#include <string>
#include <vector>

#include "runtime/Result.h"

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tarnwell {

// The problem of error, raised while application parsed its arguments; command is the
// subcommand that was parsing (null when none was reached).
std::string parseProblem(const CLI::ParseError& error, const CLI::App& application, const CLI::App* command);

// A switch (--json) written with a value ("--json=no"), which the parser would take as given or
// not by the value: the refusal naming the first such, or passed.
Checked checkSwitches(const CLI::App& command, const std::vector<std::string>& arguments);

// Every option of the application's commands that takes one value takes the last one given
// when it is given more than once ("--course 10 --course 20" is a course of 20), as the shell's
// tools do; a switch given twice is given.
void takeLastValues(CLI::App& application);

}  // namespace tarnwell
