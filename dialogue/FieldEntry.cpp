#include "dialogue/FieldEntry.h"

#include <utility>

#include "console/Console.h"
#include "dialogue/LineEditor.h"
#include "numbers/FreeFormat.h"
#include "numbers/NumberParse.h"

namespace tarnwell {

namespace {

constexpr char blank = ' ';
constexpr char quote = '"';
constexpr char comma = ',';

constexpr std::string_view answerPrompt = "? ";
constexpr std::string_view redoText = "Redo from start";

bool onlyBlanksFrom(const std::string& line, std::size_t from) {
  return line.find_first_not_of(blank, from) == std::string::npos;
}

}  // namespace

AnswerItem takeAnswerItem(const std::string& line) {
  const std::size_t first = line.find_first_not_of(blank);
  if (first == std::string::npos) return {};
  if (line[first] == quote) {
    // A quoted item is taken as it stands, up to the closing quote or the end of the line; only
    // blanks may follow the closing quote.
    const std::size_t close = line.find(quote, first + 1);
    if (close == std::string::npos) return {false, line.substr(first + 1)};
    if (!onlyBlanksFrom(line, close + 1)) return {true, {}};
    return {false, line.substr(first + 1, close - first - 1)};
  }
  // An answer is exactly one item: a comma asks for a redo.
  if (line.find(comma, first) != std::string::npos) return {true, {}};
  const std::size_t last = line.find_last_not_of(blank);
  return {false, line.substr(first, last - first + 1)};
}

std::string readAnswer(Console& console) {
  for (;;) {
    console.writeChars(answerPrompt);
    const std::string line = editLine(console);
    console.lineEnd();
    AnswerItem item = takeAnswerItem(line);
    if (!item.redo) return std::move(item.text);
    // The rejected answer stays on its row; an empty row, then the request to type it again.
    Console::Batch batch(console);
    console.lineEnd();
    console.writeChars(redoText);
    console.lineEnd();
  }
}

void promptNumber(Console& console, double& field) {
  console.flushTypeAhead();
  {
    Console::Batch batch(console);
    console.print(" [");
    char text[freeTextRoom];
    console.print(std::string_view(text, static_cast<std::size_t>(writeFree(text, field) - text)));
    console.print("] ");
  }
  const std::string answer = readAnswer(console);
  if (!answer.empty()) field = parseNumber(answer);
}

void promptLetter(Console& console, std::string& field) {
  console.flushTypeAhead();
  {
    Console::Batch batch(console);
    console.print(" [ ");
    console.print(field);
    console.print(" ] ");
  }
  std::string answer = readAnswer(console);
  if (!answer.empty()) field = std::move(answer);
}

}  // namespace tarnwell
