#include "console/CodePage437.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarnwell {
namespace {

constexpr std::size_t codeCount = 256;
constexpr char32_t firstNonAscii = 0x80;

// The glyph of every code. 0 shows as a blank; 1..31 and 127 are the glyphs the screen shows for
// the control codes; 32..126 are ASCII.
constexpr std::array<char32_t, codeCount> glyphs = {
    // 0..31
    U' ', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 32..127
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 128..255
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

struct Entry {
  char32_t character;
  unsigned char code;
};

// Look-alikes that keyboards and other programs offer for characters the code page has: they
// are read as that code, but a code always shows as its own glyph above.
constexpr std::array<Entry, 8> lookAlikes = {{
    {U'\u02DA', 248},  // ring above, the "degree" key of some keyboards
    {U'\u03B2', 225},  // Greek beta, drawn as sharp s
    {U'\u03BC', 230},  // Greek mu, drawn as micro sign
    {U'\u2126', 234},  // ohm sign, drawn as omega
    {U'\u2211', 228},  // n-ary summation, drawn as sigma
    {U'\u2205', 237},  // empty set, drawn as phi
    {U'\u03D5', 237},  // phi symbol
    {U'\u2208', 238},  // element of, drawn as epsilon
}};

constexpr std::size_t countNonAscii() {
  std::size_t count = 0;
  for (char32_t glyph : glyphs)
    if (glyph >= firstNonAscii) ++count;
  return count;
}

constexpr std::size_t reverseSize = countNonAscii() + lookAlikes.size();

// Every non-ASCII character the code page has, sorted for a binary search. ASCII needs no table:
// each ASCII character is its own code.
constexpr std::array<Entry, reverseSize> makeReverse() {
  std::array<Entry, reverseSize> table{};
  std::size_t at = 0;
  for (std::size_t code = 0; code < codeCount; ++code)
    if (glyphs[code] >= firstNonAscii) table[at++] = {glyphs[code], static_cast<unsigned char>(code)};
  for (const Entry& entry : lookAlikes) table[at++] = entry;
  std::sort(table.begin(), table.end(),
            [](const Entry& a, const Entry& b) { return a.character < b.character; });
  return table;
}

constexpr std::array<Entry, reverseSize> reverse = makeReverse();

constexpr bool strictlyAscending() {
  for (std::size_t i = 1; i < reverse.size(); ++i)
    if (!(reverse[i - 1].character < reverse[i].character)) return false;
  return true;
}
static_assert(strictlyAscending(), "a character appears twice in the code page 437 tables");

}  // namespace

char32_t cp437ToUnicode(unsigned char code) { return glyphs[code]; }

std::optional<unsigned char> unicodeToCp437(char32_t character) {
  if (character < firstNonAscii) return static_cast<unsigned char>(character);
  const auto found = std::lower_bound(reverse.begin(), reverse.end(), character,
                                      [](const Entry& entry, char32_t c) { return entry.character < c; });
  if (found == reverse.end() || found->character != character) return std::nullopt;
  return found->code;
}

void appendCp437Utf8(std::string& out, unsigned char code) {
  const char32_t c = glyphs[code];
  // Every glyph lies in the Basic Multilingual Plane: one to three bytes.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace tarnwell
