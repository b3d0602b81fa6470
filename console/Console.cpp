#include "console/Console.h"

#include <algorithm>
#include <utility>

#include "runtime/VisibleText.h"
#include "runtime/RunEnd.h"

namespace tarnwell {

namespace {

constexpr int keyLabelCount = 10;
constexpr int keyLabelWidth = consoleWidth / keyLabelCount;

}  // namespace

Console::Console(Display& display, Keyboard& keyboard, ConsoleMode mode, int rows)
    : display_(display),
      keyboard_(keyboard),
      mode_(mode),
      rows_(rows < minimumRows ? minimumRows : rows),
      cells_(static_cast<std::size_t>(rows_ * consoleWidth), blankCell) {
  if (mode_ == ConsoleMode::Stream) gathering_ = display_.gathering();
  if (gathering_.bytes != nullptr) stream_ = gathering_.bytes;
  requestFlag_ = keyboard_.requestFlag();
}

Console::Batch::Batch(Console& console) : console_(console) { ++console_.batchDepth_; }

Console::Batch::~Batch() {
  if (--console_.batchDepth_ == 0) console_.operationDone();
}

void Console::operationDone() {
  if (batchDepth_ > 0) return;
  if (mode_ == ConsoleMode::Stream) {
    if (gathering_.bytes != nullptr) {
      if (gathering_.bytes->size() >= gathering_.limit) display_.gathered();
    } else if (!streamBytes_.empty()) {
      display_.writeBytes(streamBytes_.view());
      streamBytes_.clear();
    }
    return;
  }
  if (changed_) {
    changed_ = false;
    display_.show(*this);
  }
}

void Console::putChar(unsigned char ch) {
  if (mode_ == ConsoleMode::Stream) {
    // Every character goes out as one byte; a control byte (only an answer can hold one) as the
    // stand-in, so that a transcript shown later cannot drive the terminal. Line ends are lineEnd's.
    stream_->push_back(static_cast<char>(visibleByte(ch)));
    ++cursorColumn_;
    return;
  }
  if (cursorColumn_ > consoleWidth) lineEnd();
  at(cursorRow_, cursorColumn_) = ch;
  ++cursorColumn_;
  changed_ = true;
}

void Console::lineEndOutOfLine() {
  if (mode_ == ConsoleMode::Stream) {
    stream_->append(streamLineEnd);
    cursorColumn_ = 1;
    operationDone();
    return;
  }
  cursorColumn_ = 1;
  if (cursorRow_ < windowRows()) {
    ++cursorRow_;
  } else {
    scrollWindow();
  }
  changed_ = true;
  operationDone();
}

void Console::scrollWindow() {
  auto first = cells_.begin();
  auto windowEnd = first + static_cast<std::ptrdiff_t>(windowRows() * consoleWidth);
  std::copy(first + consoleWidth, windowEnd, first);
  std::fill(windowEnd - consoleWidth, windowEnd, blankCell);
  ++scrollCount_;
}

void Console::showControlBytesAsStandIns(std::size_t count) {
  char* written = stream_->last(count);
  for (std::size_t i = 0; i < count; ++i) {
    written[i] = static_cast<char>(visibleByte(static_cast<unsigned char>(written[i])));
  }
}

void Console::writeCharsUngathered(std::string_view text) {
  if (mode_ == ConsoleMode::Stream) {
    if (stream_->appendFlaggingControlBytes(text)) showControlBytesAsStandIns(text.size());
    cursorColumn_ += static_cast<int>(text.size());
  } else {
    for (char c : text) putChar(static_cast<unsigned char>(c));
  }
  operationDone();
}

void Console::printOnFreshLine(std::string_view text) {
  Batch batch(*this);
  lineEnd();
  writeChars(text);
}

void Console::printLineOutOfLine(std::string_view text) {
  Batch batch(*this);
  print(text);
  lineEnd();
}

void Console::tabOutOfLine(std::int16_t column) {
  const int target = tabTarget(column);
  Batch batch(*this);
  if (cursorColumn_ > target) lineEnd();
  if (mode_ == ConsoleMode::Stream) {
    stream_->append(static_cast<std::size_t>(target - cursorColumn_), static_cast<char>(blankCell));
    cursorColumn_ = target;
  } else {
    for (int c = cursorColumn_; c < target; ++c) putChar(blankCell);
  }
  changed_ = true;
}

void Console::clear() {
  if (mode_ == ConsoleMode::Stream) return;
  std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(windowRows() * consoleWidth), blankCell);
  drawKeyLabelRow();
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++repaintCount_;
  changed_ = true;
  operationDone();
}

void Console::drawKeyLabelRow() {
  for (int column = 1; column <= consoleWidth; ++column) at(rows_, column) = blankCell;
  if (!keyLabels_) return;
  for (int label = 1; label <= keyLabelCount; ++label) {
    const std::string number = std::to_string(label);
    for (std::size_t i = 0; i < number.size(); ++i) {
      at(rows_, (label - 1) * keyLabelWidth + 1 + static_cast<int>(i)) = static_cast<unsigned char>(number[i]);
    }
  }
}

void Console::toggleKeyLabels() {
  keyLabels_ = !keyLabels_;
  if (mode_ == ConsoleMode::Stream) return;
  drawKeyLabelRow();
  changed_ = true;
  operationDone();
}

std::optional<Key> Console::pollKey() { return keyOrRunEnd(keyboard_.pollKey()); }

std::optional<Key> Console::waitKey() { return keyOrRunEnd(keyboard_.waitKey()); }

std::optional<Key> Console::keyOrRunEnd(std::optional<Key> key) {
  if (!key) {
    if (auto status = keyboard_.endStatus()) throw RunEnd{*status};
  }
  return key;
}

void Console::flushTypeAhead() {
  if (keyboard_.isStream()) {
    keyboard_.skipRestOfLine();
    return;
  }
  while (keyboard_.pollKey()) {
  }
}

std::string Console::readLine(std::size_t maxLength) {
  auto line = keyboard_.readLine(maxLength);
  if (!line) throw RunEnd{keyboard_.endStatus().value_or(exitSuccess)};
  return std::move(*line);
}

void Console::putCell(int row, int column, unsigned char ch) {
  if (mode_ == ConsoleMode::Stream) return;
  if (row < 1 || row > windowRows() || column < 1 || column > consoleWidth) return;
  at(row, column) = ch;
  changed_ = true;
  operationDone();
}

void Console::setCursor(int row, int column) {
  if (mode_ == ConsoleMode::Stream) return;
  if (row < 1) row = 1;
  if (row > windowRows()) row = windowRows();
  if (column < 1) column = 1;
  if (column > pendingColumn) column = pendingColumn;
  if (row == cursorRow_ && column == cursorColumn_) return;
  cursorRow_ = row;
  cursorColumn_ = column;
  changed_ = true;
  operationDone();
}

void Console::setCursorShape(CursorShape shape) {
  if (shape == cursorShape_) return;
  cursorShape_ = shape;
  if (mode_ == ConsoleMode::Stream) return;
  changed_ = true;
  operationDone();
}

void Console::bell() {
  if (mode_ == ConsoleMode::Stream) return;
  display_.bell();
}

void Console::repaint() {
  if (mode_ == ConsoleMode::Stream) return;
  ++repaintCount_;
  changed_ = true;
  operationDone();
}

void Console::setRows(int rows) {
  if (rows < minimumRows) rows = minimumRows;
  if (rows == rows_ || mode_ == ConsoleMode::Stream) {
    rows_ = rows;
    return;
  }
  const int newWindow = rows - 1;
  // Keep the cursor's row in the window: scroll the top out of view when the window shrinks below it.
  while (cursorRow_ > newWindow) {
    scrollWindow();
    --cursorRow_;
  }
  std::vector<unsigned char> cells(static_cast<std::size_t>(rows * consoleWidth), blankCell);
  const int keep = newWindow < windowRows() ? newWindow : windowRows();
  std::copy(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(keep * consoleWidth), cells.begin());
  cells_ = std::move(cells);
  rows_ = rows;
  drawKeyLabelRow();
  ++repaintCount_;
  changed_ = true;
  operationDone();
}

unsigned char Console::cell(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > consoleWidth) return blankCell;
  return cells_[static_cast<std::size_t>((row - 1) * consoleWidth + (column - 1))];
}

std::string Console::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= consoleWidth; ++column) text.push_back(static_cast<char>(cell(row, column)));
  while (!text.empty() && text.back() == static_cast<char>(blankCell)) text.pop_back();
  return text;
}

}  // namespace tarnwell
