// The parts of the terminal session that its files share: the requests a signal raises, the
// one restore of the terminal, the signal handlers and the terminal's size and modes. The restore
// (TerminalRestore.cpp), the signals (SessionSignals.cpp), the terminal's size, kind and modes
// (TerminalModes.cpp) and the session that uses them all (Session.cpp). Nothing here is for any
// other file: the session's interface is Session.h.
#pragma once

#include <signal.h>
#include <termios.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Session.h"

namespace tarnwell::session {

// The requests that reach the main flow asynchronously: the user's break (the break key, kill
// -INT) and a terminating signal. Set from the signal handler and the terminal keyboard, read and
// cleared only by the main flow through the keyboards. Lock-free, safe to set from a handler.
extern std::atomic<bool> breakRequested;
extern std::atomic<int> terminationSignal;  // 0 when none
// Set with the first of either and never cleared: while it reads false the main flow has nothing
// to look at, which one relaxed load tells (the solver's break poll between its steps).
extern std::atomic<bool> requestRaised;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

inline constexpr int outputStallMs = 1000;  // how long a signal handler waits for a full output to drain
inline constexpr std::string_view bellByte = "\a";
inline constexpr std::string_view tooSmallScreenStart = "\x1b[r\x1b[H\x1b[2J";

// The restore (TerminalRestore.cpp).
inline constexpr std::size_t restoreCapacity = restoreBytesCapacity;

struct RestoreState {
  char bytes[2][restoreCapacity] = {};
  std::atomic<std::size_t> length[2] = {0, 0};
  std::atomic<int> current{0};
  struct termios savedModes = {};
  std::atomic<bool> haveModes{false};
  std::atomic<int> modesFd{-1};
  std::atomic<int> screenFd{-1};
  std::atomic<bool> done{true};  // nothing to give back
};

extern RestoreState restoreState;

// Writes without ever blocking: the descriptor is non-blocking for the time of the write, and a
// full output is waited for at most stallMs (0: the bytes are tried once). Async-signal-safe.
void writeWithoutBlocking(int fd, const char* data, std::size_t size, int stallMs) noexcept;

// atOnce (a signal ends the process): the modes first, and the bytes tried once; otherwise a
// full output is waited for up to outputStallMs. Neither waits for the output to drain.
void restoreTerminal(bool atOnce) noexcept;
void restoreTerminal() noexcept;

void setRestoreBytes(std::string_view bytes);

// The signals (SessionSignals.cpp).
// The redirected output while a run uses it (-1: none), and whether its reader has gone away.
extern std::atomic<int> watchedOutput;
extern std::atomic<bool> outputGone;
// The descriptor of the main flow's write in progress that waits without limit for a full output
// (-1: none).
extern std::atomic<int> blockingWriteFd;
// Whether that write has stopped: its output takes no byte within outputStallMs (a pipe nobody
// reads, a terminal that stopped reading). False with no such write. Async-signal-safe.
bool writeHasStopped() noexcept;
extern std::atomic<bool> resizePending;
extern std::atomic<bool> stopPending;
extern std::atomic<bool> continuePending;
extern int wakePipe[2];

void onSignal(int signo);
void onFatalSignal(int signo);

inline constexpr int flagSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};
// The faults of the program itself: caught whatever the start left them as.
inline constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The signals whose default action is not to end the process (or that cannot be caught).
inline constexpr int notEnding[] = {SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGKILL};

// Every other signal whose default action ends the process (SIGUSR1, SIGALRM, SIGXFSZ, the
// real-time signals, ...) also gives the terminal back first, unless the start left it ignored.
bool isOtherEndingSignal(int signo);
// These keep being ignored when the process was started with them ignored (nohup, a background
// job of a shell without job control).
inline constexpr int keepIgnored[] = {SIGINT, SIGHUP, SIGQUIT};

inline constexpr std::size_t alternateStackSize = 64 * 1024;
extern char alternateStack[alternateStackSize];

// The action of the signals the main flow is told of (flagSignals): onSignal, no SA_RESTART (a
// wait must wake up).
struct sigaction flagAction();
void installFlagHandler(int signo);
void drainWakePipe();

// The terminal's size, kind and modes (TerminalModes.cpp).
struct WindowSize {
  int rows;
  int columns;
};

std::optional<WindowSize> windowSize(int fd);
bool isTooSmall(const WindowSize& size);
// One line that fits the terminal it is about (never more than 79 columns): the long form, or on
// a narrow terminal the short one, cut at its width if even that is too long.
std::string tooSmallMessage(const WindowSize& size);
struct termios rawModesFrom(const struct termios& saved);
// tcsetattr succeeds when any of the changes was made: read the modes back to be sure of all.
bool setModes(int fd, const struct termios& modes);

}  // namespace tarnwell::session
