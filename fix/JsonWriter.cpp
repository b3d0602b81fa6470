#include "fix/JsonWriter.h"
#include "runtime/Utf8.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "runtime/Ascii.h"

namespace tarnwell {

void JsonWriter::flush() {
  if (!buffer_.empty()) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void JsonWriter::newLine(std::size_t depth) {
  buffer_ += '\n';
  buffer_.append(depth * indentWidth, ' ');
}

// A value's place: after its key in an object, or on a line of its own in an array.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (level.count++ > 0) buffer_ += ',';
  newLine(levels_.size());
}

void JsonWriter::key(std::string_view name) {
  Level& level = levels_.back();
  if (level.count++ > 0) buffer_ += ',';
  newLine(levels_.size());
  quoted(name);
  buffer_ += ": ";
  afterKey_ = true;
}

void JsonWriter::beginObject() {
  beforeValue();
  buffer_ += '{';
  levels_.push_back({false, 0});
}

void JsonWriter::beginArray() {
  beforeValue();
  buffer_ += '[';
  levels_.push_back({true, 0});
}

void JsonWriter::endObject() {
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (!empty) newLine(levels_.size());
  buffer_ += '}';
  spill();
}

void JsonWriter::endArray() {
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (!empty) newLine(levels_.size());
  buffer_ += ']';
  spill();
}

void JsonWriter::value(double number) {
  beforeValue();
  if (!std::isfinite(number)) {
    buffer_ += "null";
    return;
  }
  // nlohmann's own formatter (Grisu2, its exponent rules, ".0" on whole numbers): Grisu2 is
  // not always the shortest form, so std::to_chars would differ from dump() in a few numbers.
  std::array<char, 64> digits{};
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), number);
  buffer_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonWriter::integer(std::int64_t number) {
  beforeValue();
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  buffer_.append(digits.data(), written.ptr);
}

void JsonWriter::unsignedInteger(std::uint64_t number) {
  beforeValue();
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  buffer_.append(digits.data(), written.ptr);
}

void JsonWriter::value(bool truth) {
  beforeValue();
  buffer_ += truth ? "true" : "false";
}

void JsonWriter::value(std::nullptr_t) {
  beforeValue();
  buffer_ += "null";
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  quoted(text);
}

void JsonWriter::quoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  buffer_ += '"';
  for (std::size_t i = 0; i < text.size();) {
    // A run of bytes written as they are (ASCII, neither a control nor '"' nor '\\') goes whole,
    // looked at eight at a time while they are printable.
    std::size_t plain = i;
    while (plain + sizeof(std::uint64_t) <= text.size()) {
      const std::uint64_t word = eightBytes(text.data() + plain);
      if (anyNotPrintableAscii(word) || anyByteIs(word, '"') || anyByteIs(word, '\\')) break;
      plain += sizeof(std::uint64_t);
    }
    while (plain < text.size()) {
      const auto b = static_cast<unsigned char>(text[plain]);
      if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
      ++plain;
    }
    if (plain > i) {
      buffer_.append(text.data() + i, plain - i);
      i = plain;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': buffer_ += "\\\""; break;
      case '\\': buffer_ += "\\\\"; break;
      case '\b': buffer_ += "\\b"; break;
      case '\f': buffer_ += "\\f"; break;
      case '\n': buffer_ += "\\n"; break;
      case '\r': buffer_ += "\\r"; break;
      case '\t': buffer_ += "\\t"; break;
      default:
        if (c < 0x20) {
          buffer_ += "\\u00";
          buffer_ += hex[c >> 4];
          buffer_ += hex[c & 0xF];
        } else if (c < 0x80) {
          buffer_ += static_cast<char>(c);
        } else if (const std::size_t length = utf8SequenceLength(text, i)) {
          buffer_.append(text.substr(i, length));
          i += length;
          continue;
        } else {
          buffer_ += "\xEF\xBF\xBD";  // U+FFFD for a byte outside valid UTF-8
        }
    }
    ++i;
  }
  buffer_ += '"';
}

}  // namespace tarnwell
