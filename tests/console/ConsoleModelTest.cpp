// The screen model's placement rules: where text lands, when a line ends, how the window scrolls.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/FormatUsing.h"
#include "tests/support/FakeDevices.h"

namespace tarnwell {
namespace {

using testing::ConsoleFixture;

struct Placement {
  const char* name;
  int startColumn;
  std::string first;   // printed first (after moving to startColumn)
  std::string second;  // printed next, if not empty
  int row;             // where the cursor ends
  int column;
};

class ItemRuleTest : public ::testing::TestWithParam<Placement> {};

TEST_P(ItemRuleTest, CursorEndsWhereTheItemRulePutsIt) {
  const Placement& p = GetParam();
  ConsoleFixture f;
  f.console.setCursor(1, p.startColumn);
  f.console.print(p.first);
  if (!p.second.empty()) f.console.print(p.second);
  EXPECT_EQ(f.console.cursorRow(), p.row);
  EXPECT_EQ(f.console.cursorColumn(), p.column);
}

INSTANTIATE_TEST_SUITE_P(
    Console, ItemRuleTest,
    ::testing::Values(
        Placement{"SecondItemMovesToNextRow", 1, std::string(75, 'a'), std::string(6, 'b'), 2, 7},
        Placement{"ExactFitLeavesPending", 75, std::string(6, 'a'), "", 1, 81},
        Placement{"OneCharAfterPendingStartsNextRow", 75, std::string(6, 'a'), "x", 2, 2},
        Placement{"EmptyItemInPendingStateChangesNothing", 75, std::string(6, 'a'), "", 1, 81},
        Placement{"LongItemStartsOnFreshRowAndWraps", 10, std::string(100, 'a'), "", 3, 21},
        Placement{"LongItemFromColumnOneDoesNotEndLineFirst", 1, std::string(100, 'a'), "", 2, 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Console, LongItemSplitsEightyToARow) {
  ConsoleFixture f;
  f.console.setCursor(1, 10);
  f.console.print(std::string(80, 'a') + std::string(20, 'b'));
  EXPECT_EQ(f.console.rowText(1), "");
  EXPECT_EQ(f.console.rowText(2), std::string(80, 'a'));
  EXPECT_EQ(f.console.rowText(3), std::string(20, 'b'));
}

TEST(Console, LineEndInPendingStateAdvancesOneRow) {
  ConsoleFixture f;
  f.console.print(std::string(80, 'x'));
  ASSERT_EQ(f.console.cursorColumn(), pendingColumn);
  f.console.printLine("");
  EXPECT_EQ(f.console.cursorRow(), 2);
  EXPECT_EQ(f.console.cursorColumn(), 1);
}

struct TabCase {
  int startColumn;
  int tabColumn;
  int row;  // row the cursor ends on (starting on row 1)
  int column;
  int blanksWritten;
};

TEST(Console, TabRule) {
  const TabCase cases[] = {
      {5, 22, 1, 22, 17}, {22, 22, 1, 22, 0}, {30, 22, 2, 22, 21}, {1, 81, 1, 1, 0},
      {10, 81, 2, 1, 0},  {5, 0, 2, 1, 0},    {1, 0, 1, 1, 0},     {1, 100, 1, 20, 19},
      {5, -3, 2, 1, 0},   {81, 80, 2, 80, 79},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE("from column " + std::to_string(c.startColumn) + " tab " + std::to_string(c.tabColumn));
    ConsoleFixture f;
    // Mark every cell so that the blanks the tab writes can be counted.
    for (int row = 1; row <= 2; ++row)
      for (int column = 1; column <= consoleWidth; ++column) f.console.putCell(row, column, '.');
    f.console.setCursor(1, c.startColumn);
    f.console.tab(static_cast<std::int16_t>(c.tabColumn));
    EXPECT_EQ(f.console.cursorRow(), c.row);
    EXPECT_EQ(f.console.cursorColumn(), c.column);
    int blanks = 0;
    for (int row = 1; row <= 2; ++row)
      for (int column = 1; column <= consoleWidth; ++column) blanks += f.console.cell(row, column) == ' ';
    EXPECT_EQ(blanks, c.blanksWritten);
  }
}

TEST(Console, LineEndOnBottomRowScrollsWindowButNotKeyLabelRow) {
  ConsoleFixture f;
  f.console.toggleKeyLabels();
  for (int row = 1; row <= 24; ++row) {
    f.console.print("row " + std::to_string(row));
    if (row < 24) f.console.lineEnd();
  }
  const std::string labels = f.console.rowText(25);
  f.console.lineEnd();
  EXPECT_EQ(f.console.rowText(1), "row 2");
  EXPECT_EQ(f.console.rowText(23), "row 24");
  EXPECT_EQ(f.console.rowText(24), "");
  EXPECT_EQ(f.console.rowText(25), labels);
  EXPECT_EQ(f.console.cursorRow(), 24);
  EXPECT_EQ(f.console.scrollCount(), 1u);
}

TEST(Console, ClearFromPendingOnBottomRow) {
  ConsoleFixture f;
  f.console.setCursor(24, 1);
  f.console.print(std::string(80, 'z'));
  ASSERT_EQ(f.console.cursorColumn(), pendingColumn);
  f.console.clear();
  EXPECT_EQ(f.console.cursorRow(), 1);
  EXPECT_EQ(f.console.cursorColumn(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.console.rowText(row), "") << "row " << row;
}

TEST(Console, KeyLabelLineKeepsCursorAndClearRedrawsIt) {
  const std::string labels = "1       2       3       4       5       6       7       8       9       10";
  ConsoleFixture f;
  f.console.setCursor(7, 12);
  f.console.toggleKeyLabels();
  EXPECT_EQ(f.console.rowText(25), labels);
  EXPECT_EQ(f.console.cursorRow(), 7);
  EXPECT_EQ(f.console.cursorColumn(), 12);
  f.console.print("abc");
  f.console.clear();
  EXPECT_EQ(f.console.rowText(7), "");
  EXPECT_EQ(f.console.rowText(25), labels);
  f.console.toggleKeyLabels();
  EXPECT_EQ(f.console.rowText(25), "");
}

TEST(Console, PollKeyReturnsEachKeyOnceThenNothing) {
  ConsoleFixture f;
  EXPECT_EQ(f.console.pollKey(), std::nullopt);
  EXPECT_EQ(f.console.pollKey(), std::nullopt);
  f.keyboard.type("y");
  f.keyboard.type(testing::scanKey(59));
  f.keyboard.type(";");
  EXPECT_EQ(f.console.pollKey(), Key::character('y'));
  EXPECT_EQ(f.console.pollKey(), Key::scanCode(59));
  EXPECT_EQ(f.console.pollKey(), Key::character(';'));
  EXPECT_EQ(f.console.pollKey(), std::nullopt);
  EXPECT_EQ(f.console.cursorColumn(), 1);
}

TEST(Console, EveryOperationIsShownWhenItReturns) {
  ConsoleFixture f;
  f.console.print("abc");
  EXPECT_EQ(f.display.shows, 1);
  f.console.printLine("def");
  EXPECT_EQ(f.display.shows, 2);
  {
    Console::Batch batch(f.console);
    f.console.print("x");
    f.console.tab(20);
    f.console.print("y");
    EXPECT_EQ(f.display.shows, 2);
  }
  EXPECT_EQ(f.display.shows, 3);
}

TEST(ConsoleStream, BytesColumnsAndNoLineEndsOfItsOwn) {
  ConsoleFixture f(ConsoleMode::Stream);
  f.console.printLine("AB");
  EXPECT_EQ(f.display.written, "AB\r\n");
  f.display.written.clear();

  // A long item is written unbroken; the next item then starts on a new line.
  f.console.print(std::string(100, 'a'));
  EXPECT_EQ(f.console.cursorColumn(), 101);
  f.console.print("b");
  EXPECT_EQ(f.display.written, std::string(100, 'a') + "\r\nb");
  f.display.written.clear();

  // A clear writes nothing and keeps the column count; tabs count from the bytes written.
  f.console.clear();
  EXPECT_EQ(f.console.cursorColumn(), 2);
  f.console.tab(5);
  EXPECT_EQ(f.display.written, "   ");
  f.console.tab(3);
  EXPECT_EQ(f.display.written, "   \r\n  ");
  EXPECT_EQ(f.display.shows, 0);
}

// No control byte reaches the stream as itself: it becomes '?', one byte for one, so the columns
// stay; NUL, the printable characters, code page 437 128 to 255 and the line ends are unchanged.
TEST(ConsoleStream, ControlBytesAreWrittenAsTheStandIn) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"\x1b]0;pwned\x07", "?]0;pwned?"},
      {"\x1b[6n\x1b]52;c;aGk=\x1b\\", "?[6n?]52;c;aGk=?\\"},
      {"a\tb\rc\nd\x7f", "a?b?c?d?"},
      {std::string("\x01\x1f\x20\x7e", 4), "?? ~"},
      {"\x80\xf8\xff", "\x80\xf8\xff"},
      {std::string("x\0y", 3), std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    ConsoleFixture f(ConsoleMode::Stream);
    f.console.printLine(c.text);
    EXPECT_EQ(f.display.written, c.written + "\r\n");
    EXPECT_EQ(f.console.cursorColumn(), 1);
  }
  ConsoleFixture f(ConsoleMode::Stream);
  f.console.writeChars("\x1b");
  EXPECT_EQ(f.console.cursorColumn(), 2);
}

// The screen keeps the byte itself in its cell: the renderer shows it as its glyph.
TEST(Console, ScreenCellsKeepControlBytes) {
  ConsoleFixture f(ConsoleMode::Screen);
  f.console.writeChars("\x1b\x07");
  EXPECT_EQ(f.console.cell(1, 1), 0x1b);
  EXPECT_EQ(f.console.cell(1, 2), 0x07);
}

TEST(ConsoleStream, ItemRuleCountsFromTheBytesWritten) {
  ConsoleFixture f(ConsoleMode::Stream);
  f.console.print(std::string(75, 'a'));
  f.console.print(std::string(6, 'b'));
  EXPECT_EQ(f.display.written, std::string(75, 'a') + "\r\n" + std::string(6, 'b'));
}

// A stream display that gathers the bytes in its own buffer: the console appends to it directly.
class GatheringDisplay : public Display {
 public:
  explicit GatheringDisplay(std::size_t limit) : limit_(limit) {}
  void show(const Console&) override {}
  void writeBytes(std::string_view bytes) override { handedOver.append(bytes); }
  void bell() override {}
  Gathering gathering() override { return {&bytes, limit_}; }
  void gathered() override { gatheredAt.push_back(bytes.size()); }

  ByteBuffer bytes;
  std::string handedOver;                // must stay empty
  std::vector<std::size_t> gatheredAt;   // the buffer's size at each call of gathered()

 private:
  std::size_t limit_;
};

// The same operations give the same bytes and columns whether the display takes them by
// writeBytes or gathers them itself.
TEST(ConsoleStream, GatheringDisplayGetsTheSameBytesAsWriteBytes) {
  const struct {
    const char* name;
    void (*operations)(Console&);
  } scripts[] = {
      {"printLine", [](Console& c) { c.printLine("AB"); }},
      {"printLineOnAFreshLineAndWithControlBytes",
       [](Console& c) {
         c.print(std::string(70, 'a'));
         c.printLine(std::string(20, 'b'));
         c.printLine("\x1b]0;title\a");
         c.printLine("");
       }},
      {"longItemThenItem",
       [](Console& c) {
         c.print(std::string(100, 'a'));
         c.print("b");
       }},
      {"itemRule",
       [](Console& c) {
         c.print(std::string(75, 'a'));
         c.print(std::string(6, 'b'));
       }},
      {"tabsForwardAndBack",
       [](Console& c) {
         c.writeChars("x");
         c.tab(5);
         c.tab(3);
         c.tab(0);
         c.tab(85);
       }},
      {"writeCharsPastTheEdge",
       [](Console& c) {
         c.tab(78);
         c.writeChars("-12.50000");
         c.writeChars("y");
       }},
      // Numbers are made in the gathered buffer itself; a template whose own text holds a control
      // byte is written the checked way, its byte as the stand-in.
      {"numbers",
       [](Console& c) {
         c.tab(76);
         formatUsing(c, "###.#####", -12.5);
         formatUsing(c, "##.#", 123456789.0);
         formatUsing(c, std::string(120, '#') + "." + std::string(30, '#'), 1.0 / 3);
         formatUsing(c, "\x1b]0;#.#\a", 2.25);
         c.print("x");
       }},
      {"batchAndClear",
       [](Console& c) {
         Console::Batch batch(c);
         c.print(" [");
         c.clear();
         c.print("] ");
         c.lineEnd();
       }},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.name);
    ConsoleFixture handedOver(ConsoleMode::Stream);
    GatheringDisplay gathering(1 << 16);
    testing::ScriptedKeyboard keyboard;
    Console console(gathering, keyboard, ConsoleMode::Stream);
    script.operations(handedOver.console);
    script.operations(console);
    EXPECT_EQ(gathering.bytes.view(), handedOver.display.written);
    EXPECT_EQ(console.cursorColumn(), handedOver.console.cursorColumn());
    EXPECT_EQ(gathering.handedOver, "");
    EXPECT_TRUE(gathering.gatheredAt.empty());
  }
}

// gathered() comes when an operation leaves the buffer at its limit or beyond, not inside a batch.
TEST(ConsoleStream, GatheringDisplayHearsOfAFullBufferAfterTheOperation) {
  GatheringDisplay display(10);
  testing::ScriptedKeyboard keyboard;
  Console console(display, keyboard, ConsoleMode::Stream);
  console.writeChars("123456789");
  EXPECT_TRUE(display.gatheredAt.empty());
  {
    Console::Batch batch(console);
    console.writeChars("0");
    console.lineEnd();
    EXPECT_TRUE(display.gatheredAt.empty());
  }
  EXPECT_EQ(display.gatheredAt, std::vector<std::size_t>{12});
  display.bytes.clear();  // as a display that wrote its block does
  console.tab(4);
  EXPECT_EQ(display.bytes.view(), "   ");
  console.writeChars("abcdefg");  // exactly the limit
  EXPECT_EQ(display.gatheredAt, (std::vector<std::size_t>{12, 10}));
  display.bytes.clear();
  formatUsing(console, "####.##", 5);  // "   5.00": short of the limit
  EXPECT_EQ(display.gatheredAt.size(), 2u);
  formatUsing(console, "###", -7.5);  // " -8": at the limit
  EXPECT_EQ(display.bytes.view(), "   5.00 -8");
  EXPECT_EQ(console.cursorColumn(), 21);
  EXPECT_EQ(display.gatheredAt, (std::vector<std::size_t>{12, 10, 10}));
}

TEST(Console, TallerScreenHasALongerWindow) {
  ConsoleFixture f(ConsoleMode::Screen, 30);
  EXPECT_EQ(f.console.windowRows(), 29);
  f.console.setCursor(29, 1);
  f.console.print("bottom");
  f.console.lineEnd();
  EXPECT_EQ(f.console.rowText(28), "bottom");
  EXPECT_EQ(f.console.cursorRow(), 29);
}

TEST(Console, ShrinkingKeepsTheCursorRowInView) {
  ConsoleFixture f(ConsoleMode::Screen, 30);
  f.console.setCursor(29, 1);
  f.console.print("last");
  f.console.setRows(25);
  EXPECT_EQ(f.console.cursorRow(), 24);
  EXPECT_EQ(f.console.rowText(24), "last");
  f.console.setRows(30);
  EXPECT_EQ(f.console.rowText(24), "last");
  EXPECT_EQ(f.console.cursorRow(), 24);
}

}  // namespace
}  // namespace tarnwell
