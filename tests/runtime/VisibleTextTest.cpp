// Control bytes from the input never reach the terminal as themselves: the visible text of a
// text, byte by byte and through UTF-8, cut at a character; the count of its characters.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "runtime/VisibleText.h"

namespace tarnwell {
namespace {

TEST(VisibleText, EveryControlByteAndDeleteBecomeTheStandIn) {
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string text = std::string("a") + static_cast<char>(b) + "z";
    const bool control = b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F);  // C0, DEL, a C1 byte alone
    EXPECT_EQ(visibleText(text), control ? std::string("a?z") : text);
  }
  EXPECT_EQ(visibleText("\x1b]0;title\x07"), "?]0;title?");
  EXPECT_EQ(visibleText("Sirius\nVega"), "Sirius?Vega");
  EXPECT_EQ(visibleText("Al Na\xE2\x80\x99ir \xF8"), "Al Na\xE2\x80\x99ir \xF8");  // bytes above 127 stay
}

// The C1 controls, which a terminal may act on as 8-bit bytes or as characters, are shown as the C0
// ones are, whether raw or encoded in UTF-8; the letters whose UTF-8 holds the same bytes as
// continuation bytes stay.
TEST(VisibleText, TheC1ControlsBecomeTheStandInAndUtf8LettersStay) {
  const std::pair<std::string, std::string> cases[] = {
      {"Vega\x9B" "6n", "Vega?6n"},                        // CSI as a byte
      {"Vega\xC2\x9B" "6n", "Vega?6n"},                    // U+009B, CSI as a character
      {"\xC2\x9D" "0;title\xC2\x9C", "?0;title?"},          // OSC ... ST
      {"\xC2\x80\xC2\x85\xC2\x9F", "???"},                 // the first, NEL, the last
      {"\xC2\xA0\xC2\xB0", "\xC2\xA0\xC2\xB0"},              // U+00A0, the degree sign: not controls
      {"\xE2\x80\x99\xE2\x82\xAC\xC5\xB8", "\xE2\x80\x99\xE2\x82\xAC\xC5\xB8"},  // continuation bytes 0x80-0x9F in letters
      {"\xF0\x9F\x8C\x9F", "\xF0\x9F\x8C\x9F"},              // four bytes
      {"\xE2\x9B", "\xE2?"},                                // a lead whose sequence is cut: the C1 byte alone
      {"\xC0\x9B\xE0\x80\x9B", "\xC0?\xE0??"},               // overlong forms are no sequence
      {"\xED\xA0\x80", "\xED\xA0?"},                           // nor a surrogate
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(visibleText(text), shown);
  }
}

TEST(VisibleText, StandsInForControlBytesAndCutsAtACharacter) {
  EXPECT_EQ(visibleText(std::string("a\0b\x1f\x7f\xC2\xB0\xF8", 8)), "a?b??\xC2\xB0\xF8");
  EXPECT_EQ(visibleText("abcdef", 3), "abc...");
  EXPECT_EQ(visibleText("ab\xC2\xB0" "cd", 3), "ab...");        // the degree sign is not split
  EXPECT_EQ(visibleText("ab\xE2\x80\xB2" "cd", 4), "ab...");    // nor the prime
  EXPECT_EQ(visibleText("ab\xC2\xB0" "cd", 4), "ab\xC2\xB0...");
  EXPECT_EQ(characterCount("34\xC2\xB0" "12\xE2\x80\xB2\xF8"), 7u);
}

// A control in a long run of printable text is found wherever it stands (the run is looked at
// eight bytes at a time), and a line feed is kept or stood in for as asked.
TEST(VisibleText, AControlAnywhereInALongTextBecomesTheStandIn) {
  const std::string plain = "Kaus Australis, 2018-07-17T23:10:25Z";
  for (const char control : {'\x01', '\x1b', '\x7f', '\n'}) {
    for (std::size_t at = 0; at < plain.size(); ++at) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(control) << " at " << at);
      std::string text = plain;
      text[at] = control;
      std::string stoodIn = plain;
      stoodIn[at] = controlStandIn;
      EXPECT_EQ(visibleText(text), stoodIn);
      VisibleUtf8 keeping(true);
      EXPECT_EQ(keeping.take(text) + keeping.finish(), control == '\n' ? text : stoodIn);
    }
  }
}

}  // namespace
}  // namespace tarnwell
