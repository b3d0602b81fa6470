#include "fix/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>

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

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when the byte there starts none
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

void JsonWriter::value(std::string_view text) {
  beforeValue();
  quoted(text);
}

void JsonWriter::quoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  buffer_ += '"';
  for (std::size_t i = 0; i < text.size();) {
    // A run of bytes written as they are (ASCII, neither a control nor '"' nor '\\') goes whole.
    std::size_t plain = i;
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
        } else if (const std::size_t length = utf8Length(text, i)) {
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
