// A keyboard that plays a script of keys and a display that records what it is asked to do, so
// that tests can drive the console and read every cell without a terminal.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/Console.h"

namespace tarnwell::testing {

class ScriptedKeyboard : public Keyboard {
 public:
  // Keys are console key texts: "a", "\r", or std::string("\0H", 2) for Up.
  void type(const std::string& key) { keys_.push_back(key); }
  // A key typed only after a pause and the flush that follows it (the answer to a key prompt):
  // it reaches the first key wait after a pause.
  void typeAfterPause(const std::string& key) { afterPause_.push_back(key); }
  // Each character of text as one key.
  void typeText(const std::string& text);
  // Lines for a redirected stream (stream mode only).
  void streamInput(const std::string& bytes);
  void setStream(bool stream) { stream_ = stream; }

  std::string pollKey() override;
  std::string waitKey() override;
  std::optional<int> endStatus() const override { return ended_ ? std::optional<int>(0) : std::nullopt; }
  bool isStream() const override { return stream_; }
  std::optional<std::string> readLine(std::size_t maxLength) override;
  void skipRestOfLine() override;

  std::size_t keysLeft() const { return keys_.size() + (stream_ ? bytes_.size() - position_ : 0); }
  int pauses = 0;
  void pause(int) override { ++pauses; }

 private:
  std::deque<std::string> keys_;
  std::deque<std::string> afterPause_;
  std::string bytes_;
  std::size_t position_ = 0;
  bool stream_ = false;
  bool midLine_ = false;
  bool ended_ = false;
};

class RecordingDisplay : public Display {
 public:
  void show(const Console&) override { ++shows; }
  void writeBytes(std::string_view bytes) override { written.append(bytes); }
  void bell() override { ++bells; }

  int shows = 0;
  int bells = 0;
  std::string written;
};

// A console over a scripted keyboard and a recording display.
struct ConsoleFixture {
  explicit ConsoleFixture(ConsoleMode mode = ConsoleMode::Screen, int rows = minimumRows)
      : console(display, keyboard, mode, rows) {}
  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  Console console;
};

// The named keys of the personal-computer keyboard as console key texts.
std::string scanKey(unsigned char scanCode);

}  // namespace tarnwell::testing
