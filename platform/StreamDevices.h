// The redirected streams behind the console: the output gathered and written in blocks, and the
// input read in large blocks and split by the line reader; and what both keyboards share.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/ByteBuffer.h"
#include "console/Console.h"
#include "console/LineReader.h"
#include "platform/Session.h"

namespace tarnwell {

inline constexpr std::size_t streamReadBlock = 1 << 16;
inline constexpr std::size_t streamWriteBlock = 1 << 16;

// Output to a file or pipe is gathered and written when the program is about to wait for input
// (so a program or person on the other end sees each question before it is asked for the
// answer), when a block is full, and at the end of the run.
class StreamDisplay : public Display {
 public:
  explicit StreamDisplay(Session& session) : session_(session) {}
  void show(const Console&) override {}
  void writeBytes(std::string_view bytes) override;
  // The console appends straight to the gathered bytes; a full block goes out.
  Gathering gathering() override { return {&pending_, streamWriteBlock}; }
  void gathered() override { flush(); }
  void bell() override {}

  void flush();

 private:
  Session& session_;
  ByteBuffer pending_;
};

// What both keyboards share: the session, its break and terminating-signal requests, and what a
// keyboard does before it waits (a pause included): the output gathered so far goes out first.
class SessionKeyboard : public Keyboard {
 public:
  explicit SessionKeyboard(Session& session) : session_(session) {}
  void setOutput(StreamDisplay* output) { output_ = output; }

  bool breakPending() const override { return breakRequestPending(); }
  bool takeBreak() override { return takeBreakRequest(); }
  std::optional<int> signalStatus() const override { return terminationStatus(); }
  const std::atomic<bool>* requestFlag() const override { return &requestRaisedFlag(); }

  void pause(int milliseconds) override {
    flushOutput();
    session_.pause(milliseconds);
  }

 protected:
  void flushOutput() const {
    if (output_ != nullptr) output_->flush();
  }

  Session& session_;

 private:
  StreamDisplay* output_ = nullptr;
};

// Keys and answer lines from a redirected input, read in large blocks.
class StreamKeyboard : public SessionKeyboard {
 public:
  using SessionKeyboard::SessionKeyboard;

  std::optional<Key> pollKey() override;

  std::optional<Key> waitKey() override { return pollKey(); }

  std::optional<int> endStatus() const override;

  bool isStream() const override { return true; }

  std::optional<std::string> readLine(std::size_t maxLength) override;

  void skipRestOfLine() override;

 private:
  // Waits for more input (or a signal) and appends what one read gives.
  void fill();

  LineReader input_;
  // Not filled beforehand: a page of it is touched only when a read puts bytes there, so that the
  // keyboard a terminal run makes beside its own costs the start nothing.
  std::unique_ptr<char[]> block_ = std::make_unique_for_overwrite<char[]>(streamReadBlock);
};

}  // namespace tarnwell
