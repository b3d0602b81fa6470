// The ASCII character classes and cases every parser of the tree reads its text with: a byte
// outside ASCII (UTF-8, code page 437) is never a digit, a letter or a blank here, and is never
// changed by a change of case. Independent of the C locale (std::isdigit, std::tolower are not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tarnwell {

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
constexpr bool isAsciiLetterOrDigit(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }

// A blank within a line: a space or a tab.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks (isBlank) before and after it.
constexpr std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A line as read from a file: without the blanks before it and the blanks and carriage returns
// after it (a line of a file written with CR LF line ends, the LF already taken off).
constexpr std::string_view withoutBlanksOrReturn(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Eight bytes of text at once, for the scans below (the order of the bytes in the word does not
// matter to them).
inline std::uint64_t eightBytes(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}
inline constexpr std::uint64_t everyByte(unsigned char b) { return 0x0101010101010101ull * b; }

// Whether any byte of the word is below n (n <= 128): the borrow of the subtraction reaches a high
// bit only out of such a byte, so the answer is exact.
inline constexpr bool anyByteBelow(std::uint64_t word, unsigned char n) {
  return ((word - everyByte(n)) & ~word & everyByte(0x80)) != 0;
}
// Whether any byte of the word is a control byte (below 0x20), DEL or a byte outside ASCII: one
// added to each byte reaches a high bit only from 0x7F or above (a carry out of a byte comes only
// from 0xFF, which has it already).
inline constexpr bool anyNotPrintableAscii(std::uint64_t word) {
  return anyByteBelow(word, 0x20) || (((word + everyByte(1)) | word) & everyByte(0x80)) != 0;
}
// Whether any byte of the word is b.
inline constexpr bool anyByteIs(std::uint64_t word, unsigned char b) { return anyByteBelow(word ^ everyByte(b), 1); }

// The end of the run of printable ASCII (0x20 to 0x7E) from text[from]: the index of the first
// byte at or after it that is not one, or text.size(). Taken eight bytes at a time.
inline std::size_t printableAsciiEnd(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i + sizeof(std::uint64_t) <= text.size() && !anyNotPrintableAscii(eightBytes(text.data() + i)))
    i += sizeof(std::uint64_t);
  while (i < text.size() && text[i] >= 0x20 && text[i] < 0x7F) ++i;
  return i;
}

// c in the other case when it is an ASCII letter, else c.
constexpr char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with its ASCII letters in lower (upper) case, every other byte as it is.
inline std::string asciiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}
inline std::string asciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiUpper(c);
  return out;
}

}  // namespace tarnwell
