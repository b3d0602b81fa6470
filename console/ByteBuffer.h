// The bytes a stream gathers before they are written: appended a text at a time, a short text
// copied inline (most texts of a stream are a few bytes: a prompt's parts, a number, a line end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace tarnwell {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  void append(std::string_view text) {
    if (text.size() > capacity_ - size_) grow(text.size());
    copyBytes(bytes_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // The same, and whether the text may hold a byte below 32 or a DEL (a NUL is reported too;
  // nothing is missed), found in the loads of the copy for a text of up to 16 bytes: the caller
  // then looks at the text itself.
  bool appendFlaggingControlBytes(std::string_view text) {
    if (text.size() > capacity_ - size_) grow(text.size());
    const bool flagged = copyBytesFlaggingControl(bytes_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return flagged;
  }
  // Room for count more bytes at the end, to be written in place; keep then takes those written.
  char* room(std::size_t count) {
    if (count > capacity_ - size_) grow(count);
    return bytes_.get() + size_;
  }
  // The bytes written at room()'s address up to end (within the room asked for) become the end
  // of the buffer.
  void keep(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
  // The last count bytes, to be changed in place.
  char* last(std::size_t count) { return bytes_.get() + size_ - count; }
  void append(std::size_t count, char c) {
    if (count > capacity_ - size_) grow(count);
    std::memset(bytes_.get() + size_, c, count);
    size_ += count;
  }
  void push_back(char c) {
    if (size_ == capacity_) grow(1);
    bytes_[size_++] = c;
  }
  void clear() { size_ = 0; }

  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  static constexpr std::size_t firstCapacity = 1 << 12;

  // Up to 16 bytes by two overlapping moves of a fixed size; more by memcpy.
  static void copyBytes(char* to, const char* from, std::size_t n) {
    constexpr std::size_t word = 8, half = 4, longestInline = 16;
    if (n > longestInline) {
      std::memcpy(to, from, n);
    } else if (n >= word) {
      std::uint64_t first, last;
      std::memcpy(&first, from, word);
      std::memcpy(&last, from + n - word, word);
      std::memcpy(to, &first, word);
      std::memcpy(to + n - word, &last, word);
    } else if (n >= half) {
      std::uint32_t first, last;
      std::memcpy(&first, from, half);
      std::memcpy(&last, from + n - half, half);
      std::memcpy(to, &first, half);
      std::memcpy(to + n - half, &last, half);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }

  // A byte below 32 or a DEL among the eight bytes of w: (w - 0x20..20) & ~w & 0x80..80 marks a
  // byte below 32, the same test of w ^ 0x7F..7F less 0x01..01 a DEL.
  static bool mayHoldControlByte(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101, highBits = 0x8080808080808080;
    constexpr std::uint64_t firstPrintable = 0x20 * ones, deletes = 0x7F * ones;
    const std::uint64_t del = w ^ deletes;
    return ((((w - firstPrintable) & ~w) | ((del - ones) & ~del)) & highBits) != 0;
  }

  static bool copyBytesFlaggingControl(char* to, const char* from, std::size_t n) {
    constexpr std::size_t word = 8, half = 4, longestInline = 16;
    constexpr std::uint64_t blanks = 0x2020202020202020;
    if (n > longestInline) {
      std::memcpy(to, from, n);
      std::uint64_t w;
      for (std::size_t i = 0; i + word < n; i += word) {
        std::memcpy(&w, from + i, word);
        if (mayHoldControlByte(w)) return true;
      }
      std::memcpy(&w, from + n - word, word);
      return mayHoldControlByte(w);
    }
    if (n >= word) {
      std::uint64_t first, last;
      std::memcpy(&first, from, word);
      std::memcpy(&last, from + n - word, word);
      std::memcpy(to, &first, word);
      std::memcpy(to + n - word, &last, word);
      return mayHoldControlByte(first) || mayHoldControlByte(last);
    }
    if (n >= half) {
      std::uint32_t first, last;
      std::memcpy(&first, from, half);
      std::memcpy(&last, from + n - half, half);
      std::memcpy(to, &first, half);
      std::memcpy(to + n - half, &last, half);
      return mayHoldControlByte(first | (std::uint64_t{last} << 32));
    }
    if (n == 0) return false;
    const unsigned char a = static_cast<unsigned char>(from[0]), b = static_cast<unsigned char>(from[n / 2]),
                        c = static_cast<unsigned char>(from[n - 1]);
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
    return mayHoldControlByte((blanks << 24) | a | (std::uint64_t{b} << 8) | (std::uint64_t{c} << 16));
  }

  void grow(std::size_t more) {
    std::size_t capacity = capacity_ == 0 ? firstCapacity : 2 * capacity_;
    while (capacity - size_ < more) capacity *= 2;
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tarnwell
