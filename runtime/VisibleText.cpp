#include "runtime/VisibleText.h"

#include <utility>

#include "runtime/Ascii.h"
#include "runtime/Utf8.h"

namespace tarnwell {

void VisibleUtf8::show(std::string_view bytes, bool atEnd, std::string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // A run of printable ASCII (and line feeds, when kept) goes as it is, in one piece.
    std::size_t plain = printableAsciiEnd(bytes, i);
    while (keepLineFeeds_ && plain < bytes.size() && bytes[plain] == '\n') plain = printableAsciiEnd(bytes, plain + 1);
    if (plain > i) {
      out.append(bytes.substr(i, plain - i));
      i = plain;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    bool incomplete = false;
    const std::size_t length = utf8SequenceLength(bytes, i, &incomplete);
    if (incomplete && !atEnd) {
      held_.assign(bytes.substr(i));
      return;
    }
    if (length == 1) {
      const bool shown = b == '\n' ? keepLineFeeds_ : !(isControlByte(b) || b == 0);
      out += shown ? static_cast<char>(b) : controlStandIn;
    } else if (length == 2 && b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) <= lastC1Byte) {
      out += controlStandIn;  // U+0080 to U+009F
    } else if (length > 1) {
      out.append(bytes.substr(i, length));
    } else {
      out += b >= firstC1Byte && b <= lastC1Byte ? controlStandIn : static_cast<char>(b);
    }
    i += length > 0 ? length : 1;
  }
}

bool VisibleUtf8::passesWhole(std::string_view piece) const {
  if (!held_.empty()) return false;
  std::size_t plain = printableAsciiEnd(piece, 0);
  while (keepLineFeeds_ && plain < piece.size() && piece[plain] == '\n') plain = printableAsciiEnd(piece, plain + 1);
  return plain == piece.size();
}

std::string VisibleUtf8::take(std::string_view piece) {
  std::string out;
  out.reserve(held_.size() + piece.size());
  if (held_.empty()) {
    show(piece, false, out);
    return out;
  }
  std::string joined = std::exchange(held_, std::string());
  joined.append(piece);
  show(joined, false, out);
  return out;
}

std::string VisibleUtf8::finish() {
  std::string out;
  const std::string rest = std::exchange(held_, std::string());
  show(rest, true, out);
  return out;
}

std::string visibleText(std::string_view text, std::size_t limit) {
  // Do not cut a UTF-8 sequence: the cut goes back to its start.
  const std::size_t kept = utf8CutLength(text, limit);
  VisibleUtf8 shown(false);
  std::string out = shown.take(text.substr(0, kept));
  out += shown.finish();
  if (kept < text.size()) out += "...";
  return out;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t length = utf8SequenceLength(text, i);
    i += length > 0 ? length : 1;
  }
  return count;
}

}  // namespace tarnwell
