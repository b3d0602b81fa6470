// Control bytes from the input never reach the terminal as themselves: the commands' output stream
// (its buffer over the visible text of runtime/VisibleText).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/VisibleStream.h"

namespace tarnwell {
namespace {

// Through the stream buffer, a sequence cut between two writes is judged whole.
TEST(VisibleStream, TheStreamBufferJudgesASequenceCutBetweenWrites) {
  std::ostringstream below;
  {
    VisibleStreamBuf buffer(*below.rdbuf());
    std::ostream out(&buffer);
    out << "a\xC2" << "\x9B" "b\xC2" << "\xB0" "c\xE2\x82" << "\xAC\n\xC2";
  }
  EXPECT_EQ(below.str(), "a?b\xC2\xB0" "c\xE2\x82\xAC\n\xC2");
}

TEST(VisibleStream, TheStreamBufferKeepsLineFeedsAndReplacesTheOtherControls) {
  std::ostringstream below;
  VisibleStreamBuf buffer(*below.rdbuf());
  std::ostream out(&buffer);
  out << "unknown body: '\x1b[6n'\n" << '\t' << "x" << '\x7f' << "\n";
  out.flush();
  EXPECT_EQ(below.str(), "unknown body: '?[6n'\n?x?\n");
}

// A piece of plain text (printable ASCII and line feeds) goes on as it is, but not ahead of a
// sequence held back from the piece before, nor past a control in a long piece.
TEST(VisibleStream, PlainPiecesGoOnInTheirPlaceAfterAHeldSequence) {
  const struct Case {
    std::vector<std::string> pieces;
    std::string shown;
  } cases[] = {
      {{"{\n  \"body\": \"Rigil Kentaurus\",\n", "  \"hs\": 21.1883\n}\n"},
       "{\n  \"body\": \"Rigil Kentaurus\",\n  \"hs\": 21.1883\n}\n"},
      {{"x\xC2", "plain text after it\n"}, "x\xC2plain text after it\n"},
      {{"45\xC2", "\xB0 and a long plain text after it\n"}, "45\xC2\xB0 and a long plain text after it\n"},
      {{"a long plain text, then\x1b[6n and more plain text\n"}, "a long plain text, then?[6n and more plain text\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream below;
    {
      VisibleStreamBuf buffer(*below.rdbuf());
      std::ostream out(&buffer);
      for (const std::string& piece : c.pieces) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    EXPECT_EQ(below.str(), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace tarnwell
