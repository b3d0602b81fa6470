// The one-item rule of an answer line: blanks, double quotes and commas.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialogue/FieldEntry.h"

namespace tarnwell {
namespace {

struct ItemCase {
  const char* name;
  std::string line;
  bool redo;
  std::string item;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class AnswerItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(AnswerItemTest, TakesOneItem) {
  const ItemCase& c = GetParam();
  const AnswerItem item = takeAnswerItem(c.line);
  EXPECT_EQ(item.redo, c.redo);
  EXPECT_EQ(item.text, c.item);
}

INSTANTIATE_TEST_SUITE_P(
    FieldEntry, AnswerItemTest,
    ::testing::Values(ItemCase{"Empty", "", false, ""}, ItemCase{"BlanksAlone", "    ", false, ""},
                      ItemCase{"TwoQuotesAlone", "\"\"", false, ""},
                      ItemCase{"TwoQuotesBetweenBlanks", "  \"\"  ", false, ""},
                      ItemCase{"Plain", "45", false, "45"},
                      ItemCase{"BlanksAroundAreDropped", "  12.5  ", false, "12.5"},
                      ItemCase{"InnerBlanksStay", " ab  cd  ", false, "ab  cd"},
                      ItemCase{"LeadingBlankSkipped", " s", false, "s"},
                      ItemCase{"QuotedKeepsItsBlanks", " \" s\"", false, " s"},
                      ItemCase{"QuotedBlanksAtBothEnds", "\" a b \"   ", false, " a b "},
                      ItemCase{"UnclosedQuoteRunsToTheEnd", "\"N", false, "N"},
                      ItemCase{"UnclosedQuoteKeepsTrailingBlanks", "  \"x  ", false, "x  "},
                      ItemCase{"CommaInsideQuotes", "\"a, b\"", false, "a, b"},
                      ItemCase{"QuoteInsideAnItemIsOrdinary", "a\"b\"", false, "a\"b\""},
                      ItemCase{"CommaIsASecondItem", "12,5", true, ""},
                      ItemCase{"TrailingComma", "12,", true, ""},
                      ItemCase{"CommaAlone", ",", true, ""},
                      ItemCase{"CommaAfterBlanks", "   ,", true, ""},
                      ItemCase{"CommaAfterAnInnerQuote", "a \"b, c\"", true, ""},
                      ItemCase{"CharacterAfterTheClosingQuote", "\"a\"b", true, ""},
                      ItemCase{"CommaAfterTheClosingQuote", "\"a\",b", true, ""},
                      ItemCase{"BlankThenCharacterAfterTheClosingQuote", "\"a\" b", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwell
