// The ASCII classes and cases: only the ASCII bytes are digits, letters or blanks, and only the
// ASCII letters change case (not é, not the code page 437 degree sign 248).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/Ascii.h"

namespace tarnwell {
namespace {

TEST(Ascii, ClassesTakeOnlyTheirAsciiBytes) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    SCOPED_TRACE(b);
    EXPECT_EQ(isAsciiDigit(c), b >= '0' && b <= '9');
    EXPECT_EQ(isAsciiLetter(c), (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'));
    EXPECT_EQ(isAsciiLetterOrDigit(c), isAsciiLetter(c) || isAsciiDigit(c));
    EXPECT_EQ(isBlank(c), b == ' ' || b == '\t');
    // A change of case touches the letters only, and twice over gives the letter back.
    if (!isAsciiLetter(c)) {
      EXPECT_EQ(asciiLower(c), c);
      EXPECT_EQ(asciiUpper(c), c);
    } else {
      EXPECT_EQ(asciiLower(asciiUpper(c)), asciiLower(c));
      EXPECT_NE(asciiLower(c), asciiUpper(c));
    }
  }
}

TEST(Ascii, CasesOfTextsKeepEveryOtherByte) {
  const struct {
    std::string text, lower, upper;
  } cases[] = {
      {"Rigil Kent.", "rigil kent.", "RIGIL KENT."},
      {"Caf\xC3\xA9 Z\xF8", "caf\xC3\xA9 z\xF8", "CAF\xC3\xA9 Z\xF8"},
      {std::string("a\0B", 3), std::string("a\0b", 3), std::string("A\0B", 3)},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asciiLowerCase(c.text), c.lower);
    EXPECT_EQ(asciiUpperCase(c.text), c.upper);
  }
}

// Spaces and tabs before and after go; those within stay, and so do other white bytes.
TEST(Ascii, WithoutBlanksDropsTheSpacesAndTabsAroundATextOnly) {
  const struct {
    std::string_view text, kept;
  } cases[] = {
      {" \t 32 45.0N \t", "32 45.0N"}, {"Rigil  Kent.", "Rigil  Kent."}, {" \t ", ""}, {"", ""},
      {"\r12\n", "\r12\n"},          {"\xC2\xA0x", "\xC2\xA0x"},         // no-break space is not a blank
  };
  for (const auto& c : cases) EXPECT_EQ(withoutBlanks(c.text), c.kept) << c.text;
}


// A line of a file written with CR LF ends: the returns after it go with the blanks, a return
// before or within the text stays.
TEST(Ascii, WithoutBlanksOrReturnAlsoDropsTheReturnsAfterALine) {
  const struct {
    std::string_view text, kept;
  } cases[] = {
      {"# --dr \"40N 30W\" \r", "# --dr \"40N 30W\""}, {" 12 \r \r", "12"}, {"\r12", "\r12"},
      {"1\r2\r", "1\r2"}, {" \r\t", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutBlanksOrReturn(c.text), c.kept) << c.text;
}

// The scan eight bytes at a time stops where a byte-by-byte scan stops: every byte value at every
// place of a text of printable ASCII, the text's length not a multiple of eight, and texts of every
// length up to three words with no stop at all.
TEST(Ascii, PrintableAsciiEndStopsAtTheFirstByteThatIsNotPrintable) {
  const auto byByte = [](std::string_view text, std::size_t from) {
    while (from < text.size() && static_cast<unsigned char>(text[from]) >= 0x20 &&
           static_cast<unsigned char>(text[from]) <= 0x7E)
      ++from;
    return from;
  };
  const std::string plain = "The Sun's lower limb, 37 02.1'";
  for (std::size_t length = 0; length <= 24; ++length)
    EXPECT_EQ(printableAsciiEnd(plain.substr(0, length), 0), length);
  for (int b = 0; b < 256; ++b) {
    for (std::size_t at = 0; at < 21; ++at) {
      std::string text = plain.substr(0, 21);
      text[at] = static_cast<char>(b);
      for (const std::size_t from : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(::testing::Message() << "byte " << b << " at " << at << " from " << from);
        EXPECT_EQ(printableAsciiEnd(text, from), byByte(text, from));
      }
      char padded[24] = {};  // the text's three words, the last one filled out with NULs
      std::memcpy(padded, text.data(), text.size());
      std::uint64_t word = 0;
      std::memcpy(&word, padded + at / 8 * 8, sizeof word);
      EXPECT_EQ(anyByteIs(word, static_cast<unsigned char>(b)), true);
      EXPECT_EQ(anyByteIs(word, '\x01'), b == 1) << b << " at " << at;
    }
  }
}

}  // namespace
}  // namespace tarnwell
