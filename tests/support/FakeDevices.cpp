#include "tests/support/FakeDevices.h"

namespace tarnwell::testing {

void ScriptedKeyboard::typeText(const std::string& text) {
  for (char c : text) keys_.push_back(std::string(1, c));
}

void ScriptedKeyboard::streamInput(const std::string& bytes) { bytes_ += bytes; }

std::string ScriptedKeyboard::pollKey() {
  if (stream_) {
    if (position_ >= bytes_.size()) {
      ended_ = true;
      return "";
    }
    const char byte = bytes_[position_++];
    midLine_ = byte != '\n';
    return std::string(1, byte);
  }
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScriptedKeyboard::waitKey() {
  if (stream_) return pollKey();
  if (keys_.empty() && pauses > 0) {
    keys_.insert(keys_.end(), afterPause_.begin(), afterPause_.end());
    afterPause_.clear();
  }
  if (keys_.empty()) {
    ended_ = true;
    return "";
  }
  return pollKey();
}

std::optional<std::string> ScriptedKeyboard::readLine(std::size_t maxLength) {
  if (position_ >= bytes_.size()) {
    ended_ = true;
    return std::nullopt;
  }
  std::string line;
  while (position_ < bytes_.size() && bytes_[position_] != '\n') line.push_back(bytes_[position_++]);
  // A CR is dropped only before the LF that ends the line, as the real stream does.
  if (position_ < bytes_.size()) {
    ++position_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  if (line.size() > maxLength) line.resize(maxLength);
  midLine_ = false;
  return line;
}

void ScriptedKeyboard::skipRestOfLine() {
  if (!midLine_) return;
  while (position_ < bytes_.size() && bytes_[position_++] != '\n') {
  }
  midLine_ = false;
}

std::string scanKey(unsigned char scanCode) {
  std::string key(1, '\0');
  key.push_back(static_cast<char>(scanCode));
  return key;
}

}  // namespace tarnwell::testing
