#include "tests/e2e/PtyHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "console/CodePage437.h"

namespace tarnwell::testing {

namespace {

constexpr std::size_t readBlock = 65536;
// Without a pidfd the end of the child is looked for this often.
constexpr int reapIntervalMs = 10;

int millisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct EmulatorCallbacks {
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* terminal = static_cast<EmulatedTerminal*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORSHAPE: terminal->cursorShape_ = value->number; break;
      case VTERM_PROP_CURSORBLINK: terminal->cursorBlinks_ = value->boolean != 0; break;
      case VTERM_PROP_CURSORVISIBLE: terminal->cursorVisible_ = value->boolean != 0; break;
      default: break;
    }
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<EmulatedTerminal*>(user)->bells_;
    return 1;
  }
};

namespace {

const VTermScreenCallbacks screenCallbacks = {
    nullptr,                              // damage
    nullptr,                              // moverect
    nullptr,                              // movecursor
    EmulatorCallbacks::setTermProp,       // settermprop
    EmulatorCallbacks::bell,              // bell
    nullptr,                              // resize
    nullptr,                              // sb_pushline
    nullptr,                              // sb_popline
};

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(vt_); }

void EmulatedTerminal::feed(std::string_view bytes) {
  if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string EmulatedTerminal::takeReplies() {
  std::string replies;
  char buffer[4096];
  for (std::size_t count; (count = vterm_output_read(vt_, buffer, sizeof buffer)) > 0;) replies.append(buffer, count);
  return replies;
}

void EmulatedTerminal::resize(int rows, int columns) {
  vterm_set_size(vt_, rows, columns);
  rows_ = rows;
  columns_ = columns;
}

char32_t EmulatedTerminal::cell(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return U' ';
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string EmulatedTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const char32_t c = cell(row, column);
    if (c < 0x80) {
      text.push_back(static_cast<char>(c));
    } else {
      text.push_back(static_cast<char>(unicodeToCp437(c).value_or('?')));
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string EmulatedTerminal::dump() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row < 10) text += ' ';
    text += std::to_string(row);
    text += '|';
    text += rowText(row);
    text += '\n';
  }
  const ScreenPosition at = cursor();
  text += "cursor " + std::to_string(at.row) + "," + std::to_string(at.column) + "\n";
  return text;
}

bool EmulatedTerminal::showsText(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

ScreenPosition EmulatedTerminal::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return ScreenPosition{position.row + 1, position.col + 1};
}

// ---------------------------------------------------------------------------------------------

std::string PtyOptions::defaultProgram() {
#ifdef TARNWELL_BINARY
  return TARNWELL_BINARY;
#else
  return "tarnwell";
#endif
}

PtyHarness::PtyHarness(PtyOptions options)
    : options_(std::move(options)), terminal_(options_.rows, options_.columns) {
  // The modes of a fresh terminal; the child's terminal starts with exactly these.
  {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    const int read = tcgetattr(slave, &modesAtStart_);
    close(master);
    close(slave);
    if (read != 0) throw std::runtime_error("tcgetattr failed");
  }

  std::vector<std::string> argumentTexts{options_.program};
  argumentTexts.insert(argumentTexts.end(), options_.arguments.begin(), options_.arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);

  int input[2] = {-1, -1};
  if (options_.inputPipe && pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  int output[2] = {-1, -1};
  if (options_.outputPipe && pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  pid_ = forkpty(&master_, nullptr, &modesAtStart_, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    for (const auto& [name, value] : options_.environment) setenv(name.c_str(), value.c_str(), 1);
    if (options_.outputFile) {
      const int file = open(options_.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0) _exit(126);
      dup2(file, STDOUT_FILENO);
      close(file);
    }
    if (options_.inputPipe) dup2(input[0], STDIN_FILENO);
    if (options_.outputPipe) dup2(output[1], STDOUT_FILENO);
    if (options_.closedOutput) close(STDOUT_FILENO);
    for (int signo : options_.ignoredSignals) ::signal(signo, SIG_IGN);
    // A signal that dumps core leaves no file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (options_.inputPipe) {
    close(input[0]);
    inputPipe_ = input[1];
  }
  if (options_.outputPipe) {
    close(output[1]);
    outputPipe_ = output[0];
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

PtyHarness::~PtyHarness() {
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (pidFd_ >= 0) close(pidFd_);
  closeInput();
  closeOutputPipe();
}

void PtyHarness::sendInput(std::string_view bytes) {
  if (inputPipe_ < 0) throw std::runtime_error("no input pipe");
  while (!bytes.empty()) {
    const ssize_t written = write(inputPipe_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("write to the input pipe failed");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string PtyHarness::readOutputPipe(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string bytes;
  while (outputPipe_ >= 0 && bytes.size() < count) {
    readAvailable();
    const int left = millisecondsLeft(deadline);
    if (left == 0) break;
    pollfd ready{outputPipe_, POLLIN, 0};
    if (poll(&ready, 1, std::min(left, reapIntervalMs)) <= 0) continue;
    char buffer[readBlock];
    const ssize_t n = read(outputPipe_, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void PtyHarness::closeOutputPipe() {
  if (outputPipe_ >= 0) close(outputPipe_);
  outputPipe_ = -1;
}

void PtyHarness::closeInput() {
  if (inputPipe_ >= 0) close(inputPipe_);
  inputPipe_ = -1;
}

std::size_t PtyHarness::offer(std::string_view bytes) {
  if (master_ < 0 || bytes.empty()) return 0;
  ssize_t written;
  do written = write(master_, bytes.data(), bytes.size());
  while (written < 0 && errno == EINTR);
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

void PtyHarness::send(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // The child's input is full: let it run (and read what it writes meanwhile).
      readAvailable();
      pollfd ready{master_, POLLOUT, 0};
      poll(&ready, 1, static_cast<int>(defaultWait.count()));
      continue;
    }
    throw std::runtime_error("write to the pty failed");
  }
}

void PtyHarness::signal(int signo) { kill(pid_, signo); }

void PtyHarness::resize(int rows, int columns) {
  pump();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
  terminal_.resize(rows, columns);
}

void PtyHarness::hangUp() {
  pump();
  if (master_ >= 0) close(master_);
  master_ = -1;
  masterHungUp_ = true;
}

void PtyHarness::pump() { readAvailable(); }

void PtyHarness::readAvailable() {
  if (masterHungUp_ || master_ < 0) return;
  char buffer[readBlock];
  for (;;) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count > 0) {
      const std::string_view bytes(buffer, static_cast<std::size_t>(count));
      output_ += bytes;
      terminal_.feed(bytes);
      const std::string replies = terminal_.takeReplies();
      if (!replies.empty()) send(replies);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) return;
    masterHungUp_ = true;  // EIO: every holder of the terminal has closed it
    return;
  }
}

bool PtyHarness::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                         std::chrono::milliseconds recheck) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    readAvailable();
    if (condition()) return true;
    const int left = millisecondsLeft(deadline);
    if (left == 0 || (masterHungUp_ && recheck.count() == 0)) return false;
    pollfd ready{masterHungUp_ ? -1 : master_, POLLIN, 0};
    poll(&ready, 1, recheck.count() > 0 ? std::min(left, static_cast<int>(recheck.count())) : left);
  }
}

bool PtyHarness::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return waitFor([&] { return terminal_.showsText(text); }, timeout);
}

void PtyHarness::reap(bool wait) {
  if (status_ || pid_ <= 0) return;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  if (done != pid_) return;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> PtyHarness::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    readAvailable();
    reap(false);
    if (status_ && masterHungUp_) return status_;
    const int left = millisecondsLeft(deadline);
    if (left == 0) return status_;
    pollfd fds[2] = {{masterHungUp_ ? -1 : master_, POLLIN, 0}, {status_ ? -1 : pidFd_, POLLIN, 0}};
    const bool canWaitForEnd = pidFd_ >= 0 || status_;
    poll(fds, 2, canWaitForEnd ? left : std::min(left, reapIntervalMs));
  }
}

std::optional<int> PtyHarness::waitForExitWithoutReading(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    reap(false);
    if (status_) return status_;
    const int left = millisecondsLeft(deadline);
    if (left == 0) return std::nullopt;
    pollfd end{pidFd_, POLLIN, 0};
    poll(&end, 1, pidFd_ >= 0 ? left : std::min(left, reapIntervalMs));
  }
}

std::size_t PtyHarness::unreadOutput() const {
  int count = 0;
  if (master_ < 0 || ioctl(master_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

std::size_t PtyHarness::unreadInput() const {
  if (master_ < 0) return 0;
  const char* name = ptsname(master_);
  const int slave = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) return 0;
  int count = 0;
  const bool read = ioctl(slave, FIONREAD, &count) == 0;
  close(slave);
  return read && count > 0 ? static_cast<std::size_t>(count) : 0;
}

struct termios PtyHarness::modesNow() const {
  struct termios modes {};
  if (master_ >= 0) tcgetattr(master_, &modes);
  return modes;
}

// ---------------------------------------------------------------------------------------------

namespace {

struct NamedFlag {
  const char* name;
  tcflag_t bit;
};

constexpr NamedFlag inputFlags[] = {{"IGNBRK", IGNBRK}, {"BRKINT", BRKINT}, {"IGNPAR", IGNPAR}, {"PARMRK", PARMRK},
                                    {"INPCK", INPCK},   {"ISTRIP", ISTRIP}, {"INLCR", INLCR},   {"IGNCR", IGNCR},
                                    {"ICRNL", ICRNL},   {"IXON", IXON},     {"IXANY", IXANY},   {"IXOFF", IXOFF},
                                    {"IMAXBEL", IMAXBEL}, {"IUTF8", IUTF8}};
constexpr NamedFlag outputFlags[] = {{"OPOST", OPOST}, {"ONLCR", ONLCR}, {"OCRNL", OCRNL}, {"ONOCR", ONOCR}, {"ONLRET", ONLRET}};
constexpr NamedFlag controlFlags[] = {{"CSTOPB", CSTOPB}, {"CREAD", CREAD}, {"PARENB", PARENB},
                                      {"PARODD", PARODD}, {"HUPCL", HUPCL}, {"CLOCAL", CLOCAL}};
constexpr NamedFlag localFlags[] = {{"ISIG", ISIG},     {"ICANON", ICANON},   {"ECHO", ECHO},     {"ECHOE", ECHOE},
                                    {"ECHOK", ECHOK},   {"ECHONL", ECHONL},   {"NOFLSH", NOFLSH}, {"TOSTOP", TOSTOP},
                                    {"ECHOCTL", ECHOCTL}, {"ECHOKE", ECHOKE}, {"IEXTEN", IEXTEN}};

struct NamedControl {
  const char* name;
  int index;
};

constexpr NamedControl controlChars[] = {{"VINTR", VINTR}, {"VQUIT", VQUIT}, {"VERASE", VERASE}, {"VKILL", VKILL},
                                         {"VEOF", VEOF},   {"VTIME", VTIME}, {"VMIN", VMIN},     {"VSTART", VSTART},
                                         {"VSTOP", VSTOP}, {"VSUSP", VSUSP}, {"VLNEXT", VLNEXT}, {"VWERASE", VWERASE}};

template <std::size_t N>
void compareFlags(const NamedFlag (&flags)[N], tcflag_t before, tcflag_t after, const char* field, std::string& out) {
  tcflag_t named = 0;
  for (const NamedFlag& flag : flags) {
    named |= flag.bit;
    if ((before & flag.bit) != (after & flag.bit)) {
      out += std::string(flag.name) + ((before & flag.bit) != 0 ? " on -> off; " : " off -> on; ");
    }
  }
  if ((before & ~named) != (after & ~named)) out += std::string(field) + " other bits changed; ";
}

}  // namespace

std::string describeModeChanges(const struct termios& before, const struct termios& after) {
  std::string out;
  compareFlags(inputFlags, before.c_iflag, after.c_iflag, "c_iflag", out);
  compareFlags(outputFlags, before.c_oflag, after.c_oflag, "c_oflag", out);
  compareFlags(controlFlags, before.c_cflag, after.c_cflag, "c_cflag", out);
  compareFlags(localFlags, before.c_lflag, after.c_lflag, "c_lflag", out);
  for (const NamedControl& control : controlChars) {
    if (before.c_cc[control.index] != after.c_cc[control.index]) {
      out += std::string(control.name) + " " + std::to_string(before.c_cc[control.index]) + " -> " +
             std::to_string(after.c_cc[control.index]) + "; ";
    }
  }
  return out;
}

bool promptShown(const PtyHarness& run, const std::string& prompt) {
  const ScreenPosition at = run.cursor();
  const std::string row = run.rowText(at.row);
  return row.find(prompt) != std::string::npos && row.size() >= 2 && row.back() == '?' &&
         at.column == static_cast<int>(row.size()) + 2;
}

bool waitForPrompt(PtyHarness& run, const std::string& prompt) {
  return run.waitFor([&] { return promptShown(run, prompt); });
}

bool waitForDoAgain(PtyHarness& run) {
  return run.waitFor([&] {
    const ScreenPosition at = run.cursor();
    return run.rowText(at.row) == "DO AGAIN (Y/N)" && at.column == 15;
  });
}

}  // namespace tarnwell::testing
