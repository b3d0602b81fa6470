// The commands module's entry: "tarnwell COMMAND ARGUMENTS..." as the interactive program hands it
// over (argv[1] is the command). It carries the almanac, the fix and the plotting sheet.
#include "platform/CommandsModule.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>
#include <new>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandLine.h"
#include "platform/CommandSignals.h"
#include "platform/CommandsProgram.h"
#include "platform/DrawingModule.h"
#include "platform/Session.h"
#include "platform/StandardStreams.h"
#include "platform/Terminal.h"
#include "platform/UdpLink.h"
#include "platform/WholeFile.h"
#include "runtime/VisibleText.h"

namespace {

// Standard output as a command writes it, in blocks of outputBlockBytes; the first failure of a
// write is kept (its errno) and every write after it fails at once.
class StandardOutputBuf : public std::streambuf {
 public:
  StandardOutputBuf() : block_(std::make_unique_for_overwrite<char[]>(outputBlockBytes)) {
    setp(block_.get(), block_.get() + outputBlockBytes);
  }
  StandardOutputBuf(const StandardOutputBuf&) = delete;
  StandardOutputBuf& operator=(const StandardOutputBuf&) = delete;

  // Writes what is held. False when the output failed, now or before (failure() says why).
  bool finish() { return sync() == 0; }
  int failure() const { return error_; }

 protected:
  int_type overflow(int_type ch) override {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t outputBlockBytes = 1 << 16;
  bool drain() {
    if (error_ != 0) return false;
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    setp(block_.get(), block_.get() + outputBlockBytes);
    if (held > 0 && !tarnwell::writeFully(STDOUT_FILENO, block_.get(), held, tarnwell::waitForever)) {
      error_ = errno != 0 ? errno : EIO;
      setp(nullptr, nullptr);
      return false;
    }
    return true;
  }
  // Not filled beforehand: only the pages the output reaches are touched.
  std::unique_ptr<char[]> block_;
  int error_ = 0;
};

// The command's files and its standard output. The files are made whole beside their targets,
// every check of them passed, before any output is written (one that cannot be made fails the
// command with no output), and put in place only once the output is written whole; until then a
// failure, or a terminating signal, removes them all (a WholeFile not put in place removes its
// temporary file).
class CommandOutputs : public tarnwell::OutputStream {
 public:
  explicit CommandOutputs(std::string program) : program_(std::move(program)) {}

  // The files made whole; false, said on standard error, when one could not be.
  bool make(std::vector<tarnwell::PendingFile> pending) {
    for (tarnwell::PendingFile& p : pending) {
      tarnwell::WholeFile& file = files_.emplace_back(p.target, p.bytes);
      named_.push_back(std::move(p.named));
      if (!file.ok()) return refuse(files_.size() - 1);
      p.bytes = std::string();  // written: not held any longer
    }
    return true;
  }

  std::streambuf* open(std::vector<tarnwell::PendingFile> pending) override {
    if (!make(std::move(pending))) return nullptr;
    output_.emplace();
    return &*output_;
  }

  // The whole output written (when the command did not write it as it made it): false, said on
  // standard error, when it could not be.
  bool write(std::string_view text) const { return tarnwell::writeCommandOutput(text, program_); }

  // What was written as it was made, finished; false, said as a whole output's failure is, when
  // any of it could not be written.
  bool finishStream() {
    if (!output_ || output_->finish()) return true;
    tarnwell::printRefusal(program_ + ": cannot write to standard output: " + std::strerror(output_->failure()) +
                           "; the output is incomplete");
    return false;
  }

  bool putInPlace() {
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (!files_[i].putInPlace()) return refuse(i);
    return true;
  }

 private:
  bool refuse(std::size_t i) {
    tarnwell::printRefusal(program_ + ": cannot write " + tarnwell::visibleText(named_[i]) + ": " + files_[i].reason());
    return false;
  }

  std::string program_;
  std::vector<tarnwell::WholeFile> files_;
  std::vector<std::string> named_;
  std::optional<StandardOutputBuf> output_;
};

// The command, its files around its output, then what it does after its output (NMEA datagrams
// sent).
int runCommand(int argc, char** argv) {
  tarnwell::UdpLink link;
  CommandOutputs outputs("tarnwell " + tarnwell::visibleText(argv[1]));
  // A full-screen command's terminal (tarnwell sights): the same session, restore and signals as
  // the interactive program's.
  tarnwell::ScreenRun screen;
  screen.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  screen.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  screen.onTerminal = [](const std::function<void(tarnwell::Console&)>& program) { return tarnwell::runOnConsole(program); };
  screen.writeWhole = [](const std::string& path, std::string_view bytes) { return tarnwell::writeWholeFile(path, bytes); };
  tarnwell::CommandOutcome outcome = tarnwell::runCommandLine(argc, argv, &link, &screen, &outputs);
  if (outcome.status != tarnwell::exitCommandOk) return outcome.status;
  if (outcome.streamed) {
    if (!outputs.finishStream()) return tarnwell::exitCommandFailure;
  } else {
    if (!outputs.make(std::move(outcome.pending))) return tarnwell::exitCommandFailure;
    if (!outputs.write(outcome.output)) return tarnwell::exitCommandFailure;
  }
  if (!outputs.putInPlace()) return tarnwell::exitCommandFailure;
  return outcome.afterOutput ? outcome.afterOutput() : tarnwell::exitCommandOk;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int tarnwell_run_command(int argc, char** argv);

extern "C" int tarnwell_run_command(int argc, char** argv) {
  tarnwell::openStandardStreams();
  tarnwell::installCommandSignals();
  tarnwell::setDrawingsLoader(tarnwell::loadDrawingModule);
  if (argc < 2 || !tarnwell::isCommandName(argv[1])) {
    std::fputs(tarnwell::commandSummaryText().c_str(), stderr);
    return tarnwell::exitCommandBadInput;
  }
  // Any command, any stage of it, its output and its files: memory that runs out ends it with one
  // line (argv[1] is one of the command names, shown as it is) and whatever was pending removed.
  try {
    return runCommand(argc, argv);
  } catch (const std::bad_alloc&) {
    tarnwell::reportCommandOutOfMemory(argv[1]);
    return tarnwell::exitCommandFailure;
  }
}
