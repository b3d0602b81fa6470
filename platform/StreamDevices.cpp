#include "platform/StreamDevices.h"

#include <cerrno>

#include "platform/StandardStreams.h"

namespace tarnwell {

std::optional<Key> StreamKeyboard::pollKey() {
  for (;;) {
    session_.serviceSignals();
    if (mainFlowNeeded() || session_.outputEnd()) return std::nullopt;
    if (const std::optional<char> byte = input_.takeByte()) return Key::character(static_cast<unsigned char>(*byte));
    if (input_.inputEnded()) return std::nullopt;
    fill();
  }
}

std::optional<int> StreamKeyboard::endStatus() const {
  if (auto status = terminationStatus()) return status;
  if (session_.outputEnd()) return session_.outputEnd();
  if (input_.exhausted()) return exitSuccess;
  return std::nullopt;
}

std::optional<std::string> StreamKeyboard::readLine(std::size_t maxLength) {
  for (;;) {
    session_.serviceSignals();
    if (terminationStatus() || session_.outputEnd()) return std::nullopt;
    if (std::optional<std::string> line = input_.takeLine(maxLength)) return line;
    if (input_.inputEnded()) return std::nullopt;
    // A break while waiting for a line: an empty answer now, so that the break is acted on at
    // the next step; the bytes of the line begun stay for later.
    if (breakPending()) return std::string();
    fill();
  }
}

void StreamKeyboard::skipRestOfLine() {
  while (!input_.skipRestOfLine()) {
    if (input_.inputEnded() || mainFlowNeeded()) return;
    fill();
  }
}

// Waits for more input (or a signal) and appends what one read gives.
void StreamKeyboard::fill() {
  flushOutput();
  if (session_.outputEnd()) return;
  if (waitFor(inputFd, waitForever) != Wake::Ready) return;
  const ssize_t count = ::read(inputFd, block_.get(), streamReadBlock);
  if (count > 0) input_.append(std::string_view(block_.get(), static_cast<std::size_t>(count)));
  if (inputEnded(count)) input_.endInput();
}

void StreamDisplay::writeBytes(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= streamWriteBlock) flush();
}

void StreamDisplay::flush() {
  if (pending_.empty()) return;
  if (!session_.outputEnd() && !writeFully(outputFd, pending_.data(), pending_.size(), waitForever)) {
    // A reader that has gone away ends the run quietly; any other failure is said.
    const int error = errno;
    if (error != EPIPE) reportOutputFailure(error);
    session_.outputFailed(error == EPIPE ? closedOutputStatus : exitRunFailure);
  }
  pending_.clear();
}

}  // namespace tarnwell
