// The commands beside the interactive program: "tarnwell almanac ...", "tarnwell fix ...".
//
// Each command adds itself to the CLI11 application as a subcommand. Its output goes to io.out,
// a buffer written to standard output only when the command has finished, so that nothing is
// written that is not whole; errors go to io.err at once, one line each, naming what was wrong.
// A command whose output grows with its input (the fix of a long log) may instead write it to
// standard output as it is made, once nothing but the writing itself can fail (io.streamOutput).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "commands/ClockNow.h"
#include "commands/DatagramLink.h"
#include "runtime/Result.h"

namespace CLI {
class App;
}

namespace tarnwell {

class Console;

inline constexpr int exitCommandOk = 0;
inline constexpr int exitCommandFailure = 1;   // an output or a file cannot be written, or the log cannot be read
inline constexpr int exitCommandBadInput = 2;  // a bad argument, time, body, log line

// A file a command has made, handed to the entry point whole: it is written under a temporary
// name beside its target before the command's standard output is written (a file that cannot be
// made fails the command, "cannot write NAMED: REASON"), and put in place (renamed over the
// target) only once that output has been written whole, so that a command that fails leaves no
// file.
struct PendingFile {
  std::string target;  // the path as given
  std::string bytes;   // the file's whole content
  std::string named;   // how a failure to make it names it, e.g. "the plot 'sheet.svg'"
};

// The entry point's way to standard output for an output written as it is made. open() makes
// the pending files whole beside their targets, as they are made before a whole output is
// written, and gives the buffer of standard output; when a file cannot be made it says so on
// standard error ("cannot write NAMED: REASON") and gives nullptr. The files are put in place
// once the command has finished and its output was written whole, as for a whole output.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual std::streambuf* open(std::vector<PendingFile> pending) = 0;
};

// What a full-screen command (tarnwell sights) is given by the entry point: whether the standard
// streams are a terminal, the run of a program on the terminal's console (raw mode, the signals,
// the one restore; its exit status), and the writer of a file put in place whole at once
// (platform/WholeFile: passed when done, else refused with the reason).
struct ScreenRun {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  std::function<int(const std::function<void(Console&)>& program)> onTerminal;
  std::function<Checked(const std::string& path, std::string_view bytes)> writeWhole;
};

struct CommandIo {
  CommandIo(std::ostream& output, std::ostream& errors) : out(output), err(errors) {}
  std::ostream& out;
  std::ostream& err;
  int status = exitCommandOk;  // set by the subcommand's callback
  std::vector<PendingFile> pending;  // files to put in place when all else succeeded
  // The clock a command reads for "now" and "today" (the system clock's; a test sets its own).
  std::function<UtcTime()> clock = clockNow;
  // An output of the command's own texts and the almanac's names only, with the line ends its
  // format asks for (CR LF for CSV and NMEA): written as it is, in place of out.
  std::optional<std::string> exactOutput;
  // Where datagrams go, when the entry point gives a way (none in a test of the command line).
  DatagramLink* link = nullptr;
  // The terminal, when the entry point gives one (none in a test of the command line: the
  // standard input is then taken as redirected).
  const ScreenRun* screen = nullptr;
  // What the command does once its output is written and its files are in place (the NMEA
  // sentences sent); its status is the command's.
  std::function<int()> afterOutput;
  // Where the entry point gives a way (none in a test of the command line), turns io.out into
  // standard output itself, written as the command writes, the pending files made first; the
  // command calls it once every check of its input and options has passed and its files are
  // drawn. False when a file could not be made (said on standard error): the command has then
  // failed with exitCommandFailure. Without a way, true, and io.out stays the whole buffer.
  std::function<bool()> streamOutput = [] { return true; };
};

void addAlmanacCommand(CLI::App& app, CommandIo& io);
void addCompassCommand(CLI::App& app, CommandIo& io);
void addFixCommand(CLI::App& app, CommandIo& io);
void addIdentifyCommand(CLI::App& app, CommandIo& io);
void addNoonCommand(CLI::App& app, CommandIo& io);
void addPlanCommand(CLI::App& app, CommandIo& io);
void addSightsCommand(CLI::App& app, CommandIo& io);

}  // namespace tarnwell
