// The text screen and keyboard that every part of the system writes to and reads from.
//
// The console is a model: rows of 80 cells of code page 437 bytes, one cursor, the text window
// (every row but the last) and the key-label row (the last row). It has no I/O of its own: when an
// operation ends it hands the model to a Display (screen mode) or the bytes it wrote to the Display
// (stream mode), and it takes keys from a Keyboard. The terminal backend, the stream backend and
// the tests' fakes implement those two interfaces.
//
// Screen mode rules:
//   character rule: a character written while the cursor is pending (column 81) first ends the
//     line; it goes into the cell at the cursor and the column grows by one (80 -> 81, pending).
//   line end: column 1; one row down, or at the bottom row of the window rows 1..bottom scroll up.
//   item rule (print): an empty text does nothing; a text longer than the room left on the line
//     (81 - column) starts on a fresh line unless the cursor is already in column 1.
//   tab rule: the target column is ((n - 1) mod 80) + 1 for n >= 1, else 1; blanks up to it, or a
//     line end and blanks when the cursor already stands beyond it.
// Stream mode (output redirected): each character is one byte, a line end is CR LF, the column is
//   counted from the bytes written, the character rule never ends a line by itself, a clear writes
//   nothing, and nothing but the characters themselves is ever written; a control byte (1 to 31,
//   127) is written as the stand-in '?' (runtime/VisibleText.h), the cells keep it as it is.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ByteBuffer.h"
#include "console/Key.h"

namespace tarnwell {

inline constexpr int consoleWidth = 80;
inline constexpr int minimumRows = 25;
inline constexpr int pendingColumn = consoleWidth + 1;
inline constexpr unsigned char blankCell = ' ';

enum class ConsoleMode { Screen, Stream };

// The visible cursor: an underline while insert mode is off, a block while it is on.
enum class CursorShape { Underline, Block };

class Console;

// Where the console's output goes.
class Display {
 public:
  virtual ~Display() = default;
  // Screen mode: bring what the user sees up to date with the model.
  virtual void show(const Console& console) = 0;
  // Stream mode: the bytes that one operation wrote, in order.
  virtual void writeBytes(std::string_view bytes) = 0;
  // Stream mode, for a display that gathers the bytes itself: its buffer, to which the console
  // then appends the bytes of every operation directly (no copy of its own, and no writeBytes),
  // and the size from which it calls gathered() when an operation is done. No buffer: writeBytes.
  struct Gathering {
    ByteBuffer* bytes = nullptr;
    std::size_t limit = 0;
  };
  virtual Gathering gathering() { return {}; }
  virtual void gathered() {}
  // The console bell.
  virtual void bell() = 0;
};

// Where the console's keys come from, and the requests that come with them: the user's break
// (the break key, or kill -INT) and a terminating signal.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The first waiting key, or nullopt when none waits. On a terminal it never waits; on a
  // redirected stream it waits for the next byte (nullopt then means the wait was cut short, or
  // the input ended).
  virtual std::optional<Key> pollKey() = 0;
  // Waits for the next key. nullopt when the wait ended without one (a break or a terminating
  // signal the main flow must look at, or the end of the input); nullopt at once while a break
  // is pending. A break key arrives in order: the keys typed before it come first.
  virtual std::optional<Key> waitKey() = 0;
  // Set once the input has ended: the exit status the run ends with (0 at the end of a stream).
  virtual std::optional<int> endStatus() const = 0;
  // True while a break has come and not yet been taken.
  virtual bool breakPending() const { return false; }
  // True once per break: taking it clears it.
  virtual bool takeBreak() { return false; }
  // Set once a terminating signal has come: the exit status the run ends with at once.
  virtual std::optional<int> signalStatus() const { return std::nullopt; }
  // A flag set with the first break or terminating signal and never cleared: while it reads
  // false (one relaxed load), breakPending, takeBreak and signalStatus have nothing to report.
  // nullptr: the keyboard has no such flag, and they must be asked.
  virtual const std::atomic<bool>* requestFlag() const { return nullptr; }
  // True when the keys come from a redirected stream rather than a keyboard.
  virtual bool isStream() const { return false; }
  // Stream input: the next line without its line end (a CR before the LF is dropped), at most
  // maxLength characters kept; nullopt at the end of the input.
  virtual std::optional<std::string> readLine(std::size_t maxLength) {
    (void)maxLength;
    return std::nullopt;
  }
  // Stream input: drops the rest of a line that a key poll has begun (through its LF).
  virtual void skipRestOfLine() {}
  // A short pause, for the key prompt at the end of a run.
  virtual void pause(int milliseconds) { (void)milliseconds; }
};

class Console {
 public:
  Console(Display& display, Keyboard& keyboard, ConsoleMode mode, int rows = minimumRows);

  // --- the operations every part uses ---
  // print and writeChars are inline for a stream with the display's own buffer (the redirected
  // run writes some 200 items a sight): the text is appended there, its control bytes made the
  // stand-in, and the display called only when a block is full; everything else is out of line.
  void print(std::string_view text) {
    if (text.empty()) return;
    if (needsFreshLine(text)) {
      printOnFreshLine(text);
      return;
    }
    writeChars(text);
  }
  void printLine(std::string_view text) {
    ByteBuffer* gathered = gathering_.bytes;
    if (gathered == nullptr || needsFreshLine(text)) {
      printLineOutOfLine(text);
      return;
    }
    if (gathered->appendFlaggingControlBytes(text)) showControlBytesAsStandIns(text.size());
    gathered->append(streamLineEnd);
    cursorColumn_ = 1;
    if (batchDepth_ == 0 && gathered->size() >= gathering_.limit) display_.gathered();
  }
  void writeChars(std::string_view text) {
    ByteBuffer* gathered = gathering_.bytes;
    if (gathered == nullptr) {
      writeCharsUngathered(text);
      return;
    }
    // The character rule never ends a line on a stream: the text goes out whole, its control
    // bytes (rare: only an answer can hold one) made the stand-in afterwards.
    if (gathered->appendFlaggingControlBytes(text)) showControlBytesAsStandIns(text.size());
    cursorColumn_ += static_cast<int>(text.size());
    if (batchDepth_ == 0 && gathered->size() >= gathering_.limit) display_.gathered();
  }
  // On a stream with the display's own buffer: a text of at most room bytes made in place by
  // make(char* at), which returns its end, then taken as writeChars takes a text. For texts the
  // program makes that hold no control byte (a number's digits): they are not looked at again.
  // False on any other console, where nothing is made: the caller writes the text by writeChars.
  template <class Make>
  bool writeMadeInPlace(std::size_t room, Make make) {
    ByteBuffer* gathered = gathering_.bytes;
    if (gathered == nullptr) return false;
    char* const start = gathered->room(room);
    const char* const end = make(start);
    gathered->keep(end);
    cursorColumn_ += static_cast<int>(end - start);
    if (batchDepth_ == 0 && gathered->size() >= gathering_.limit) display_.gathered();
    return true;
  }
  // tab and lineEnd are inline on a gathered stream as well.
  void tab(std::int16_t column) {
    ByteBuffer* gathered = gathering_.bytes;
    if (gathered == nullptr) {
      tabOutOfLine(column);
      return;
    }
    const int target = tabTarget(column);
    if (cursorColumn_ > target) {
      gathered->append(streamLineEnd);
      cursorColumn_ = 1;
    }
    gathered->append(static_cast<std::size_t>(target - cursorColumn_), static_cast<char>(blankCell));
    cursorColumn_ = target;
    if (batchDepth_ == 0 && gathered->size() >= gathering_.limit) display_.gathered();
  }
  void clear();
  // Nothing waiting, or the first key waiting (a character, or a key without one by its scan code).
  std::optional<Key> pollKey();
  void toggleKeyLabels();

  // --- what the field entry and the run-time reports need ---
  void lineEnd() {
    ByteBuffer* gathered = gathering_.bytes;
    if (gathered == nullptr) {
      lineEndOutOfLine();
      return;
    }
    gathered->append(streamLineEnd);
    cursorColumn_ = 1;
    if (batchDepth_ == 0 && gathered->size() >= gathering_.limit) display_.gathered();
  }
  // Puts one byte into a cell of the window without moving the cursor (screen mode only).
  void putCell(int row, int column, unsigned char ch);
  // Moves the cursor; column 81 is the pending state.
  void setCursor(int row, int column);
  void setCursorShape(CursorShape shape);
  void bell();
  // Waits for a key; nullopt when the wait ended for another reason (a break, a terminating
  // signal). Ends the run when the input has ended (throws RunEnd with the keyboard's end status).
  std::optional<Key> waitKey();
  // The keyboard's break and terminating-signal requests (see Keyboard).
  bool breakPending() const { return keyboard_.breakPending(); }
  bool takeBreak() { return keyboard_.takeBreak(); }
  std::optional<int> signalStatus() const { return keyboard_.signalStatus(); }
  // The keyboard's flag, asked for once.
  const std::atomic<bool>* requestFlag() const { return requestFlag_; }
  // Drops every key typed ahead. From a stream only the rest of a line already begun is dropped.
  void flushTypeAhead();
  // Stream input: the next answer line; ends the run at the end of the input.
  std::string readLine(std::size_t maxLength);
  // A short pause (the key prompt at the end of a run).
  void pause(int milliseconds) { keyboard_.pause(milliseconds); }
  // Redraws the whole display from the model (after a resize or a return from a stop).
  void repaint();
  // Changes the number of rows (a resized terminal); the window keeps the cursor's row in view.
  void setRows(int rows);

  // Groups several operations into one update of the display: the display is brought up to date
  // once, when the outermost batch ends.
  class Batch {
   public:
    explicit Batch(Console& console);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Console& console_;
  };

  // --- reading the model ---
  ConsoleMode mode() const { return mode_; }
  bool inputIsStream() const { return keyboard_.isStream(); }
  int rows() const { return rows_; }
  int windowRows() const { return rows_ - 1; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // The column where the visible cursor stands: 80 in the pending state.
  int visibleCursorColumn() const { return cursorColumn_ > consoleWidth ? consoleWidth : cursorColumn_; }
  unsigned char cell(int row, int column) const;
  // A row's 80 cells as a text, trailing blanks removed.
  std::string rowText(int row) const;
  bool keyLabelsOn() const { return keyLabels_; }
  CursorShape cursorShape() const { return cursorShape_; }
  // How many times the window has scrolled since the start (the renderer scrolls the terminal by
  // the difference instead of repainting).
  std::uint64_t scrollCount() const { return scrollCount_; }
  // How many times the whole screen must be redrawn (clears, repaints, row changes).
  std::uint64_t repaintCount() const { return repaintCount_; }

 private:
  void putChar(unsigned char ch);
  // The item rule: a text longer than the room left, the cursor not in column 1.
  bool needsFreshLine(std::string_view text) const {
    return static_cast<long>(text.size()) > pendingColumn - cursorColumn_ && cursorColumn_ != 1;
  }
  // The tab rule's target column.
  static int tabTarget(std::int16_t column) { return column >= 1 ? ((column - 1) % consoleWidth) + 1 : 1; }
  // A text longer than the room left, the cursor not in column 1: a line end, then the text.
  void printOnFreshLine(std::string_view text);
  // printLine, tab and lineEnd in screen mode and on a stream whose display takes each
  // operation's bytes (and printLine of a text that starts a fresh line).
  void printLineOutOfLine(std::string_view text);
  void tabOutOfLine(std::int16_t column);
  void lineEndOutOfLine();
  // writeChars in screen mode, and on a stream whose display takes each operation's bytes.
  void writeCharsUngathered(std::string_view text);
  // The last count bytes of the stream with each control byte made the stand-in.
  void showControlBytesAsStandIns(std::size_t count);
  // The key from the keyboard; none from a keyboard whose input has ended ends the run instead.
  std::optional<Key> keyOrRunEnd(std::optional<Key> key);
  void scrollWindow();
  void drawKeyLabelRow();
  void operationDone();
  unsigned char& at(int row, int column) { return cells_[static_cast<std::size_t>((row - 1) * consoleWidth + (column - 1))]; }

  Display& display_;
  Keyboard& keyboard_;
  ConsoleMode mode_;
  int rows_;
  std::vector<unsigned char> cells_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool keyLabels_ = false;
  CursorShape cursorShape_ = CursorShape::Underline;
  std::uint64_t scrollCount_ = 0;
  std::uint64_t repaintCount_ = 0;
  int batchDepth_ = 0;
  bool changed_ = false;
  ByteBuffer streamBytes_;
  // Where stream mode puts its bytes: the display's own buffer, or streamBytes_ for writeBytes.
  Display::Gathering gathering_;
  ByteBuffer* stream_ = &streamBytes_;
  const std::atomic<bool>* requestFlag_ = nullptr;

  static constexpr std::string_view streamLineEnd = "\r\n";
};

}  // namespace tarnwell
