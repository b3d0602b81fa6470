// The bodies by name: the almanac's own spelling, common variants, and a star's number.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/StarCatalogue.h"
#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

constexpr std::array<std::string_view, planetCount> planetNames = {"Venus", "Mars", "Jupiter",
                                                                   "Saturn"};

constexpr std::string_view typographicApostrophe = "\xE2\x80\x99";  // U+2019 in UTF-8

// The letters and digits of a name, lower case, with the marks a navigator may write or leave
// out dropped: blanks (spaces, any number, anywhere), a '.' that ends an abbreviated word
// ("Kent.", "Aust."), an apostrophe (' or U+2019) between letters ("Na'ir"). "Al Na'ir" and
// "alnair", "Rigil Kent." and "rigilkent" are one key. Anything else (a control byte, a tab
// inside the name, '-', '!', a parenthesis, a '.' inside a word) makes it no name: false, and
// what was appended is not a key.
bool appendNameKey(std::string_view text, std::string& key) {
  const auto letterAt = [&](std::size_t i) { return i < text.size() && isAsciiLetter(text[i]); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool afterLetter = i > 0 && isAsciiLetter(text[i - 1]);
    if (isAsciiLetter(c)) {
      key += asciiLower(c);
    } else if (isAsciiDigit(c) || c == ' ') {
      if (c != ' ') key += c;
    } else if (c == '.' && afterLetter && (i + 1 == text.size() || text[i + 1] == ' ')) {
      continue;
    } else if (c == '\'' && afterLetter && letterAt(i + 1)) {
      continue;
    } else if (text.substr(i).starts_with(typographicApostrophe) && afterLetter &&
               letterAt(i + typographicApostrophe.size())) {
      i += typographicApostrophe.size() - 1;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<std::string> nameKey(std::string_view text) {
  std::string key;
  if (!appendNameKey(text, key)) return std::nullopt;
  return key;
}

struct Variant {
  std::string_view variant;
  std::string_view name;
};

// Spellings seen on almanac pages and in navigation texts, beside the almanac's own.
constexpr Variant variants[] = {
    {"Rigil Kent.", "Rigil Kentaurus"}, {"Rigel Kent.", "Rigil Kentaurus"},
    {"Rigil Kentaurus", "Rigil Kentaurus"}, {"Rigel Kentaurus", "Rigil Kentaurus"},
    {"Kaus Aust.", "Kaus Australis"},   {"Alnair", "Al Na'ir"},
    {"Zuben'ubi", "Zubenelgenubi"},     {"Zubenelgenubi", "Zubenelgenubi"},
    {"El Nath", "Elnath"},              {"Shedir", "Schedar"},
    {"Benetnasch", "Alkaid"},           {"Betelgeux", "Betelgeuse"},
    {"Agena", "Hadar"},
};

Body starBody(int index) {
  const StarLabel& star = starLabels()[static_cast<std::size_t>(index)];
  return Body{BodyKind::star, index, star.name, star.almanacNumber};
}

// The bodies that are not stars, in the almanac's order: Aries, the Sun, the planets, the Moon.
constexpr std::array<Body, 3 + planetCount> bodiesBeforeTheStars = [] {
  std::array<Body, 3 + planetCount> bodies{};
  bodies[0] = Body{BodyKind::aries, 0, "Aries", 0};
  bodies[1] = Body{BodyKind::sun, 0, "Sun", 0};
  for (int i = 0; i < planetCount; ++i)
    bodies[static_cast<std::size_t>(2 + i)] = Body{BodyKind::planet, i, planetNames[static_cast<std::size_t>(i)], 0};
  bodies[2 + planetCount] = Body{BodyKind::moon, 0, "Moon", 0};
  return bodies;
}();

std::vector<Body> makeBodies() {
  std::vector<Body> bodies(bodiesBeforeTheStars.begin(), bodiesBeforeTheStars.end());
  // The almanac's stars in the order of their names' keys, each key formed once.
  std::vector<std::pair<std::string, Body>> stars;
  const int count = static_cast<int>(starLabels().size());
  for (int i = 0; i < count; ++i) {
    if (starLabels()[static_cast<std::size_t>(i)].almanacNumber == 0) continue;
    const Body star = starBody(i);
    stars.emplace_back(*nameKey(star.name), star);
  }
  std::sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& star : stars) bodies.push_back(star.second);
  for (int i = 0; i < count; ++i) {
    if (starLabels()[static_cast<std::size_t>(i)].almanacNumber == 0) bodies.push_back(starBody(i));
  }
  return bodies;
}

// Every name's and variant's key beside its body, in the order of the keys, formed once a process
// from the names themselves (a lookup does not need the bodies' listing order). A key that two
// texts share stands for the first: the names before the variants. The keys are held in one text.
class NameIndex {
 public:
  NameIndex() {
    const std::span<const StarLabel> stars = starLabels();
    entries_.reserve(bodiesBeforeTheStars.size() + stars.size() + std::size(variants));
    for (const Body& body : bodiesBeforeTheStars) add(body.name, body);
    for (std::size_t i = 0; i < stars.size(); ++i) add(stars[i].name, starBody(static_cast<int>(i)));
    const std::size_t names = entries_.size();
    for (const Variant& v : variants) {
      for (std::size_t i = 0; i < names; ++i) {
        if (entries_[i].body.name == v.name) {
          add(v.variant, entries_[i].body);
          break;
        }
      }
    }
    const auto byKey = [this](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); };
    std::stable_sort(entries_.begin(), entries_.end(), byKey);
    const auto sameKey = [this](const Entry& a, const Entry& b) { return keyOf(a) == keyOf(b); };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), sameKey), entries_.end());
  }

  std::optional<Body> find(std::string_view key) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [this](const Entry& entry, std::string_view k) { return keyOf(entry) < k; });
    if (found == entries_.end() || keyOf(*found) != key) return std::nullopt;
    return found->body;
  }

 private:
  struct Entry {
    std::size_t start = 0, size = 0;  // the key in keys_
    Body body;
  };

  void add(std::string_view text, const Body& body) {
    const std::size_t start = keys_.size();
    appendNameKey(text, keys_);  // every name and variant here is one
    entries_.push_back({start, keys_.size() - start, body});
  }
  std::string_view keyOf(const Entry& entry) const { return std::string_view(keys_).substr(entry.start, entry.size); }

  std::string keys_;
  std::vector<Entry> entries_;
};

}  // namespace

const std::vector<Body>& allBodies() {
  static const std::vector<Body> bodies = makeBodies();
  return bodies;
}

Result<Body> findBody(std::string_view given) {
  const auto unknown = [given] { return refused("not a body the almanac knows: '" + visibleText(given) + "'"); };
  const std::string_view text = withoutBlanks(given);
  const std::optional<std::string> keyOrNone = nameKey(text);
  if (!keyOrNone || keyOrNone->empty()) return unknown();
  const std::string& key = *keyOrNone;
  const bool allDigits = std::all_of(key.begin(), key.end(), isAsciiDigit);
  if (allDigits) {
    // Only the plain number ("18", "07"), not a number inside other text.
    if (key.size() != text.size()) return unknown();
    int number = 0;
    std::from_chars(key.data(), key.data() + key.size(), number);
    for (const Body& body : allBodies()) {
      if (body.kind == BodyKind::star && body.almanacNumber == number && number != 0) return body;
    }
    return unknown();
  }
  static const NameIndex index;
  const std::optional<Body> found = index.find(key);
  if (!found) return unknown();
  return *found;
}

}  // namespace tarnwell
