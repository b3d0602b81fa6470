// Runs the real program in a pseudo-terminal and reads its screen back through libvterm.
//
//   PtyHarness run;                               // tarnwell on a 25x80 terminal, TERM=xterm-256color
//   ASSERT_TRUE(run.waitForText("ENTER DR LATITUDE (DEG)")) << run.screenDump();
//   const auto mark = run.outputMark();
//   run.send("4");
//   ASSERT_TRUE(run.waitFor([&] { return run.cursor().column == 36; }));
//   std::size_t bytes = run.outputSince(mark).size(); // what the program wrote for that key
//   run.send("\r");
//   ...
//   EXPECT_EQ(run.waitForExit(), 0);
//   EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
//
// Every byte the child writes is fed to the emulator (UTF-8 on), and the emulator's replies go
// back to the child. All waits poll the pty with a deadline; none sleeps blindly. Rows and columns
// are counted from 1, as on the console.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tarnwell::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds defaultWait = 5s;

struct ScreenPosition {
  int row;
  int column;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// A terminal emulator alone: bytes in, cells, cursor, shape and bells out.
class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  // Bytes as the terminal receives them.
  void feed(std::string_view bytes);
  // What the terminal would send back (answers to queries): none is expected from tarnwell.
  std::string takeReplies();
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The character in a cell; an empty cell is a blank.
  char32_t cell(int row, int column) const;
  // A row as code page 437 bytes (a character the code page lacks is '?'), trailing blanks
  // removed.
  std::string rowText(int row) const;
  // Every row's text, one a line, for failure messages.
  std::string dump() const;
  // True when text appears in one of the rows.
  bool showsText(std::string_view text) const;
  // Where the cursor stands; after a glyph in the last column it reads that column.
  ScreenPosition cursor() const;
  // VTERM_PROP_CURSORSHAPE_BLOCK (1), _UNDERLINE (2) or _BAR_LEFT (3).
  int cursorShape() const { return cursorShape_; }
  bool cursorBlinks() const { return cursorBlinks_; }
  bool cursorVisible() const { return cursorVisible_; }
  int bells() const { return bells_; }

 private:
  friend struct EmulatorCallbacks;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  int cursorShape_ = 1;
  bool cursorBlinks_ = true;
  bool cursorVisible_ = true;
  int bells_ = 0;
};

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  std::vector<std::string> arguments;  // after the program's name
  // Set in the child's environment (the rest is inherited; LC_ALL and LC_CTYPE are removed so
  // that LANG decides).
  std::vector<std::pair<std::string, std::string>> environment = {{"TERM", "xterm-256color"},
                                                                  {"LANG", "C.UTF-8"}};
  // When set, the child's standard output goes to this file instead of the terminal.
  std::optional<std::string> outputFile;
  // When true, the child's standard input is a pipe fed by sendInput instead of the terminal.
  bool inputPipe = false;
  // When true, the child starts with its standard output closed.
  bool closedOutput = false;
  // When true, the child's standard output is a pipe read by readOutputPipe.
  bool outputPipe = false;
  // Signals the child starts with ignored (as nohup leaves SIGHUP).
  std::vector<int> ignoredSignals;
  std::string program = defaultProgram();

  PtyOptions& withSize(int rowCount, int columnCount) {
    rows = rowCount;
    columns = columnCount;
    return *this;
  }
  PtyOptions& withArguments(std::vector<std::string> list) {
    arguments = std::move(list);
    return *this;
  }
  PtyOptions& withEnvironment(const std::string& name, const std::string& value) {
    environment.emplace_back(name, value);
    return *this;
  }
  PtyOptions& withOutputFile(const std::string& path) {
    outputFile = path;
    return *this;
  }
  PtyOptions& withInputPipe() {
    inputPipe = true;
    return *this;
  }
  PtyOptions& withIgnoredSignal(int signo) {
    ignoredSignals.push_back(signo);
    return *this;
  }
  PtyOptions& withOutputPipe() {
    outputPipe = true;
    return *this;
  }
  PtyOptions& withClosedOutput() {
    closedOutput = true;
    return *this;
  }

  static std::string defaultProgram();
};

class PtyHarness {
 public:
  explicit PtyHarness(PtyOptions options = {});
  ~PtyHarness();  // a child still running is killed
  PtyHarness(const PtyHarness&) = delete;
  PtyHarness& operator=(const PtyHarness&) = delete;

  // --- input ---
  // Bytes typed at the terminal.
  void send(std::string_view bytes);
  // Writes what the terminal takes of the bytes at once, without reading the program's output
  // meanwhile (as send does when the input is full); returns how many it took.
  std::size_t offer(std::string_view bytes);
  // With an input pipe: bytes written to it, and its end.
  void sendInput(std::string_view bytes);
  void closeInput();
  // With an output pipe: reads it until at least count bytes have come (or the deadline), and
  // closes it (the reader goes away).
  std::string readOutputPipe(std::size_t count, std::chrono::milliseconds timeout = defaultWait);
  void closeOutputPipe();
  void signal(int signo);
  // Resizes the terminal: the child gets SIGWINCH, the emulator the new size.
  void resize(int rows, int columns);
  // Draws over the emulated screen as another program would (the child sees nothing of it).
  void scribble(std::string_view bytes) { terminal_.feed(bytes); }
  // Closes the pty: the child's terminal hangs up.
  void hangUp();

  // --- waiting; each reads and emulates the output until the condition holds or time is up ---
  // The condition is looked at whenever output arrives, and also every recheck when that is not
  // zero (for conditions on something other than the screen, such as an output file).
  bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = defaultWait,
               std::chrono::milliseconds recheck = 0ms);
  bool waitForText(std::string_view text, std::chrono::milliseconds timeout = defaultWait);
  // Reads what the child has written so far without waiting.
  void pump();

  // --- the screen ---
  const EmulatedTerminal& terminal() const { return terminal_; }
  std::string rowText(int row) const { return terminal_.rowText(row); }
  ScreenPosition cursor() const { return terminal_.cursor(); }
  std::string screenDump() const { return terminal_.dump(); }

  // --- the bytes the child wrote ---
  std::size_t outputMark() const { return output_.size(); }
  std::string outputSince(std::size_t mark) const { return output_.substr(mark); }
  const std::string& output() const { return output_; }

  // --- the end ---
  // The exit status (128 + the signal when one ended it), once the child has ended and all its
  // output is read; nullopt when it is still running at the deadline.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = defaultWait);
  // The same, without reading anything the child writes: a terminal that has stopped reading.
  std::optional<int> waitForExitWithoutReading(std::chrono::milliseconds timeout = defaultWait);
  // How many bytes the child has written that the terminal has not read yet.
  std::size_t unreadOutput() const;
  // How many bytes typed at the terminal the child has not read yet.
  std::size_t unreadInput() const;
  // The terminal's modes before the child started, and now (read through the master side).
  const struct termios& modesAtStart() const { return modesAtStart_; }
  struct termios modesNow() const;
  pid_t pid() const { return pid_; }

 private:
  void readAvailable();
  void reap(bool wait);

  PtyOptions options_;
  EmulatedTerminal terminal_;
  int master_ = -1;
  int inputPipe_ = -1;
  int outputPipe_ = -1;
  int pidFd_ = -1;
  pid_t pid_ = -1;
  bool masterHungUp_ = false;
  std::optional<int> status_;
  std::string output_;
  struct termios modesAtStart_ = {};
};

// The modes that differ between two termios, by name ("ECHO on -> off"); "" when none does.
std::string describeModeChanges(const struct termios& before, const struct termios& after);

// Whether the cursor stands behind the "? " of the row that holds prompt, now.
bool promptShown(const PtyHarness& run, const std::string& prompt);

// Waits until the cursor stands behind the "? " of the row that holds prompt.
bool waitForPrompt(PtyHarness& run, const std::string& prompt);

// Waits until the cursor stands behind "DO AGAIN (Y/N)" on its row.
bool waitForDoAgain(PtyHarness& run);

}  // namespace tarnwell::testing
