// The renderer's bytes played on a terminal emulator: after every update the emulated screen must
// show exactly the console's model (every cell, the cursor, its shape), whatever mix of console
// operations came before. Runs in-process, without a pty.
#include <gtest/gtest.h>
#include <vterm.h>

#include <ostream>
#include <random>
#include <string>

#include "console/CodePage437.h"
#include "console/Console.h"
#include "console/ScreenRenderer.h"
#include "tests/e2e/PtyHarness.h"
#include "tests/support/FakeDevices.h"

namespace tarnwell::testing {
namespace {

// A display that renders every update onto an emulated terminal and compares it with the model.
class EmulatedDisplay : public Display {
 public:
  EmulatedDisplay(TerminalTraits traits, bool lineFeedAddsReturn)
      : renderer(traits), utf8_(traits.utf8), onlcr_(lineFeedAddsReturn) {}

  void show(const Console& console) override {
    std::string bytes = renderer.render(console);
    if (onlcr_) {
      // The terminal's output processing turns each LF into CR LF.
      std::string translated;
      for (char c : bytes) {
        if (c == '\n') translated += '\r';
        translated += c;
      }
      bytes = std::move(translated);
    }
    terminal.feed(bytes);
    ++updates;
    if (mismatch.empty()) mismatch = compare(console);
  }
  void writeBytes(std::string_view) override {}
  void bell() override {}

  char32_t expectedGlyph(unsigned char code) const {
    if (code == 0) return U' ';
    if (code >= 32 && code <= 126) return code;
    return utf8_ ? cp437ToUnicode(code) : U'?';
  }

  std::string compare(const Console& console) const {
    for (int row = 1; row <= console.rows(); ++row) {
      for (int column = 1; column <= consoleWidth; ++column) {
        if (terminal.cell(row, column) != expectedGlyph(console.cell(row, column))) {
          return "update " + std::to_string(updates) + ": cell " + std::to_string(row) + "," +
                 std::to_string(column) + " differs\n" + terminal.dump();
        }
      }
    }
    const ScreenPosition expected{console.cursorRow(), console.visibleCursorColumn()};
    if (!(terminal.cursor() == expected)) {
      return "update " + std::to_string(updates) + ": cursor should be " + std::to_string(expected.row) + "," +
             std::to_string(expected.column) + "\n" + terminal.dump();
    }
    const int shape = console.cursorShape() == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                                  : VTERM_PROP_CURSORSHAPE_UNDERLINE;
    if (terminal.cursorShape() != shape) return "update " + std::to_string(updates) + ": cursor shape";
    return "";
  }

  ScreenRenderer renderer;
  EmulatedTerminal terminal{minimumRows, consoleWidth};
  std::string mismatch;
  int updates = 0;

 private:
  bool utf8_;
  bool onlcr_;
};

struct MixCase {
  const char* name;
  unsigned seed;
  bool utf8;
  bool lineFeedAddsReturn;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class RendererOnAnEmulator : public ::testing::TestWithParam<MixCase> {};

TEST_P(RendererOnAnEmulator, ScreenMatchesTheModelAfterEveryUpdate) {
  const MixCase& c = GetParam();
  EmulatedDisplay display(TerminalTraits{c.utf8, false}, c.lineFeedAddsReturn);
  ScriptedKeyboard keyboard;
  Console console(display, keyboard, ConsoleMode::Screen);
  display.show(console);

  std::mt19937 random(c.seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const auto someText = [&] {
    std::string text;
    const int length = pick(0, 3) == 0 ? pick(0, 170) : pick(0, 12);
    for (int i = 0; i < length; ++i) {
      const int kind = pick(0, 9);
      text.push_back(static_cast<char>(kind < 6 ? pick(33, 126) : kind < 8 ? ' ' : pick(0, 255)));
    }
    return text;
  };

  constexpr int operations = 3000;
  for (int step = 0; step < operations && display.mismatch.empty(); ++step) {
    switch (pick(0, 15)) {
      case 0:
      case 1: console.print(someText()); break;
      case 2: console.printLine(someText()); break;
      case 3:
      case 4: console.writeChars(someText()); break;
      case 5: console.tab(static_cast<std::int16_t>(pick(-3, 100))); break;
      case 6: console.lineEnd(); break;
      case 7: console.setCursor(pick(1, console.windowRows()), pick(1, pendingColumn)); break;
      case 8: console.putCell(pick(1, console.windowRows()), pick(1, consoleWidth), static_cast<unsigned char>(pick(0, 255))); break;
      case 9: console.putCell(console.cursorRow(), pick(1, consoleWidth), blankCell); break;
      case 10: console.setCursorShape(pick(0, 1) == 0 ? CursorShape::Block : CursorShape::Underline); break;
      case 11:
        if (pick(0, 6) == 0) console.toggleKeyLabels();
        break;
      case 12:
        if (pick(0, 20) == 0) console.clear();
        break;
      case 13:
        if (pick(0, 30) == 0) console.repaint();
        break;
      case 14:
        if (pick(0, 40) == 0) {
          // The terminal is resized (the platform forgets what it showed, then the model follows).
          const int rows = pick(minimumRows, 30);
          display.terminal.resize(rows, consoleWidth);
          display.renderer.invalidate();
          console.setRows(rows);
          display.show(console);
        }
        break;
      case 15: {
        // Several operations in one update.
        Console::Batch batch(console);
        for (int i = pick(1, 5); i > 0; --i) {
          console.writeChars(someText());
          if (pick(0, 2) == 0) console.lineEnd();
        }
        break;
      }
    }
  }
  EXPECT_EQ(display.mismatch, "");
  EXPECT_GT(display.updates, operations / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, RendererOnAnEmulator,
    ::testing::Values(MixCase{"Utf8", 1, true, false}, MixCase{"Utf8WithOnlcr", 2, true, true},
                      MixCase{"Utf8Again", 3, true, true}, MixCase{"Ascii", 4, false, false},
                      MixCase{"AsciiWithOnlcr", 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwell::testing
