// One run on the standard streams: the terminal modes, the one restore, the signals, the screen,
// and what the signals ask (a resize, a stop, a continue); and the waits and writes that the
// keyboards and displays share.
//
// Terminal modes changed, on standard input when it is a terminal (all undone by the restore):
//   c_lflag: ECHO, ICANON, ISIG (Ctrl+C, Ctrl+Z, Ctrl+\ are keys), IEXTEN (Ctrl+V, Ctrl+O) off
//   c_iflag: IXON, IXOFF (Ctrl+S, Ctrl+Q are keys), ICRNL, INLCR, IGNCR (Enter stays 13, Ctrl+J
//            10), ISTRIP off
//   c_cc:    VMIN 1, VTIME 0
//   The output modes (c_oflag) and the line settings (c_cflag) are left as they are.
//
// Signals: the handlers only set atomics (the break request, the terminating signal, a resize, a
// stop, a continue) and write a byte to a self-pipe that every wait polls; the main flow acts on
// them. A terminating signal (TERM, HUP, QUIT) that comes while the main flow is inside a write
// that has stopped (its output takes no byte for outputStallMs: a pipe nobody reads, a terminal
// that stopped reading) ends the run in the handler: the modes given back at once (TCSANOW), the
// restore bytes tried once without blocking, exit 128 plus the signal. One that comes while a
// write is merely under way lets it finish, and the main flow ends the run as at any other time. SIGPIPE is ignored (a closed output ends the run quietly).
// A fault (SEGV, BUS, FPE, ILL, ABRT), and every other signal whose default action ends the
// process and that was not ignored at the start (USR1, USR2, ALRM, VTALRM, PROF, XCPU, XFSZ, TRAP,
// SYS, the real-time signals, ...), gives the terminal back from an alternate stack and is raised
// again, so that the process ends as that signal would have ended it.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/ScreenRenderer.h"
#include "runtime/RunEnd.h"

namespace tarnwell {

using Clock = std::chrono::steady_clock;

inline constexpr int inputFd = STDIN_FILENO;
inline constexpr int outputFd = STDOUT_FILENO;
inline constexpr int hangUpStatus = exitSignalBase + SIGHUP;
inline constexpr int closedOutputStatus = exitSignalBase + SIGPIPE;
inline constexpr int waitForever = -1;

// Writes all of data, retrying interrupted and partial writes; a full output is waited for at
// most stallMs (waitForever: without limit, and a terminating signal ends the process meanwhile).
// Async-signal-safe.
bool writeFully(int fd, const char* data, std::size_t size, int stallMs) noexcept;

// One line on standard error.
void printRefusal(const std::string& line);

// A break or a terminating signal has come: the main flow must look.
bool mainFlowNeeded();
// The break request (the break key, kill -INT): true while it stands; taking it clears it.
bool breakRequestPending();
bool takeBreakRequest();
void requestBreak();
// Set with the first break request or terminating signal, never cleared.
const std::atomic<bool>& requestRaisedFlag();
// Set once a terminating signal has come: 128 plus its number.
std::optional<int> terminationStatus();

enum class Wake { Ready, Signal, Timeout };

// Waits until fd has bytes (or has hung up), a signal has come, or timeoutMs has passed.
Wake waitFor(int fd, int timeoutMs);

// What a read of count bytes says of the input: 0 (the end, or a hung-up terminal) and every
// failure but an interrupted or would-block read mean that nothing more will come.
bool inputEnded(ssize_t count);

int millisecondsSince(Clock::time_point then);

// The renderer's view of the terminal: UTF-8 by the locale, the Linux console by $TERM.
TerminalTraits terminalTraits();

struct SavedSignals {
  struct sigaction actions[NSIG] = {};
  bool saved[NSIG] = {};
};

class Session {
 public:
  Session() : inputIsTerminal_(::isatty(inputFd) == 1), outputIsTerminal_(::isatty(outputFd) == 1) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { close(); }

  bool inputIsTerminal() const { return inputIsTerminal_; }
  bool outputIsTerminal() const { return outputIsTerminal_; }
  int rows() const { return rows_; }

  // Takes the terminal over. 0, or the exit status of a refusal (already explained on stderr).
  int open(bool checkSize, std::string_view restoreTail);

  // Gives everything back; safe to call more than once.
  void close();

  // The screen: set up by the first update, then brought up to date after each operation.
  void attachScreen(Console& console, ScreenRenderer& renderer);

  void show(const Console& console);

  void bell();

  // True while the terminal is too small: the screen is hidden, and keys typed meanwhile dropped.
  bool holdsKeys() const { return tooSmall_; }

  // Writes to the terminal; a terminal that has gone away is noticed by the key reads.
  void write(std::string_view bytes) { writeFully(outputFd, bytes.data(), bytes.size(), waitForever); }

  // A redirected output that can take no more: the run ends quietly with this status.
  void outputFailed(int status);
  // Also set once a redirected output's reader has gone away during a wait.
  std::optional<int> outputEnd() const;

  // Acts on the signals that the main flow need not see: a resize, a stop, a continue.
  void serviceSignals();

  // A pause that a terminating signal cuts short.
  void pause(int milliseconds);

 private:
  void installSignals();

  void uninstallSignals();

  bool ownsTerminal() const { return inputIsTerminal_ || outputIsTerminal_; }
  int terminalFd() const { return inputIsTerminal_ ? inputFd : outputFd; }

  // SIGTSTP from outside (Ctrl+Z is a key): the terminal goes back to the shell, the process
  // stops; when it continues the terminal is taken again.
  void stopForShell();

  // After SIGCONT (or the return from a stop): raw mode again and a full repaint, once the
  // process is in the terminal's foreground. Continued in the background (bg, kill -CONT), it
  // stops again at once (SIGTTOU) rather than run without the terminal, so that the shell's fg
  // always continues it, and the terminal is taken then.
  void takeTerminalBack();

  // True once the process is in the terminal's foreground (or the terminal is not its controlling
  // one), stopping it (SIGTTOU) while it is in the background; false when it stays there (no job
  // control, an orphaned process group, or a terminating signal came).
  bool waitForForeground();

  void resized();

  const bool inputIsTerminal_;
  const bool outputIsTerminal_;
  int rows_ = minimumRows;
  std::string_view restoreTail_;
  struct termios rawModes_ = {};
  SavedSignals saved_;
  bool installed_ = false;
  bool active_ = false;
  bool tooSmall_ = false;
  bool labelRowShown_ = false;  // whether the terminal's last row shows the key labels
  std::optional<int> outputEnd_;
  Console* console_ = nullptr;
  ScreenRenderer* renderer_ = nullptr;
};

}  // namespace tarnwell
