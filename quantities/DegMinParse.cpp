#include "quantities/DegMin.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/Ascii.h"
#include "quantities/DecimalText.h"
#include "runtime/TextRefusal.h"
#include "runtime/VisibleText.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {
constexpr double largestLatitude = 90, largestLongitude = 180;
constexpr std::string_view degreeSignUtf8 = "\xC2\xB0";
constexpr char degreeSignCp437 = '\xF8';
constexpr std::string_view primeUtf8 = "\xE2\x80\xB2";

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}



// One angle or coordinate, read left to right from a text; the first fault found is kept.
class AngleReader {
 public:
  explicit AngleReader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
  }
  bool atEnd() const { return at_ >= text_.size(); }
  std::size_t position() const { return at_; }
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skip() { ++at_; }

  bool degreeMark() {
    if (text_.substr(at_).starts_with(degreeSignUtf8)) {
      at_ += degreeSignUtf8.size();
      return true;
    }
    if (peek() == degreeSignCp437) {
      ++at_;
      return true;
    }
    return false;
  }

  bool minuteMark() {
    if (peek() == '\'') {
      ++at_;
      return true;
    }
    if (text_.substr(at_).starts_with(primeUtf8)) {
      at_ += primeUtf8.size();
      return true;
    }
    return false;
  }

  std::optional<DecimalScan> decimal(bool allowSign) {
    const auto scan = scanDecimal(text_.substr(at_), allowSign);
    if (scan) at_ += scan->length;
    return scan;
  }

  void rewind(std::size_t to) { at_ = to; }

  // Records a fault at the reader's position: "expected WHAT at character N" (or "at the end").
  void expected(const std::string& what) { faultAt(at_, "expected " + what + where(at_)); }

  void faultAt(std::size_t offset, std::string why) {
    if (!fault_.empty()) return;
    fault_ = std::move(why);
    faultOffset_ = offset;
  }
  bool failed() const { return !fault_.empty(); }
  const std::string& fault() const { return fault_; }
  std::size_t faultOffset() const { return faultOffset_; }

  std::string where(std::size_t offset) const {
    if (offset >= text_.size()) return " at the end";
    return " at character " + std::to_string(characterCount(text_.substr(0, offset)) + 1);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::string fault_;
  std::size_t faultOffset_ = 0;
};

struct Coordinate {
  double value = 0;  // signed by the sign or the hemisphere
  bool hemisphere = false;
};

// Reads [sign] degrees [degree sign] [minutes [minute mark]] [hemisphere]. letters is "NS" or
// "EW" for a coordinate of a position, empty for a plain angle (whose minutes need no mark).
std::optional<Coordinate> readAngle(AngleReader& r, std::string_view letters, const char* what) {
  r.skipBlanks();
  const std::size_t start = r.position();
  bool negative = false;
  bool sign = false;
  if (r.peek() == '+' || r.peek() == '-') {
    negative = r.peek() == '-';
    sign = true;
    r.skip();
  }
  const auto degrees = r.decimal(false);
  if (!degrees) {
    r.expected(std::string(what) + "'s degrees");
    return std::nullopt;
  }
  const bool degreeSign = r.degreeMark();
  double value = degrees->value;

  const std::size_t afterDegrees = r.position();
  r.skipBlanks();
  const std::size_t minutesAt = r.position();
  if (const auto minutes = r.decimal(false)) {
    const bool mark = r.minuteMark();
    const std::size_t afterMinutes = r.position();
    r.skipBlanks();
    // Any hemisphere letter marks the minutes as this coordinate's (a wrong one is refused below).
    constexpr std::string_view hemispheres = "NSEW";
    const bool letterFollows =
        !letters.empty() && !r.atEnd() && hemispheres.find(asciiUpper(r.peek())) != std::string_view::npos;
    r.rewind(afterMinutes);
    if (letters.empty() || degreeSign || mark || letterFollows) {
      if (degrees->fraction) {
        r.faultAt(start, "degrees " + number(degrees->value) + " with a fraction before minutes" + r.where(start));
        return std::nullopt;
      }
      if (minutes->value >= minutesPerDegree) {
        r.faultAt(minutesAt, "minutes " + number(minutes->value) + ": 60 or more");
        return std::nullopt;
      }
      value += minutes->value / minutesPerDegree;
    } else {
      r.rewind(afterDegrees);  // the number is the next coordinate's
    }
  } else {
    r.rewind(afterDegrees);
  }

  Coordinate c;
  if (!letters.empty()) {
    const std::size_t beforeLetter = r.position();
    r.skipBlanks();
    const char letter = asciiUpper(r.peek());
    if (letter == letters[0] || letter == letters[1]) {
      if (sign) {
        r.faultAt(start, "both a sign and a hemisphere" + r.where(start));
        return std::nullopt;
      }
      r.skip();
      c.hemisphere = true;
      negative = letter == letters[1];
    } else {
      r.rewind(beforeLetter);
    }
  }
  c.value = negative && value != 0 ? -value : value;
  return c;
}

}  // namespace

Result<double> parseAngle(std::string_view text) {
  AngleReader r(text);
  const auto angle = readAngle(r, "", "the angle");
  if (angle) {
    r.skipBlanks();
    if (!r.atEnd()) r.expected("nothing more");
  }
  if (r.failed()) return textRefusal("an angle", text, r.faultOffset(), r.fault());
  return angle->value;
}

Result<Position> parsePosition(std::string_view text) {
  AngleReader r(text);
  std::optional<Coordinate> lat, lon;
  lat = readAngle(r, "NS", "the latitude");
  if (lat) {
    r.skipBlanks();
    if (r.peek() == ',') r.skip();
    const std::size_t lonAt = r.position();
    r.skipBlanks();
    if (asciiUpper(r.peek()) == 'E' || asciiUpper(r.peek()) == 'W') {
      r.expected("N or S after the latitude");
    } else {
      r.rewind(lonAt);
      lon = readAngle(r, "EW", "the longitude");
    }
  }
  if (lon) {
    r.skipBlanks();
    if (!r.atEnd()) {
      const bool digit = isAsciiDigit(r.peek());
      r.expected(digit ? "nothing more (degrees and minutes need N or S and E or W, or the degree sign)"
                       : "nothing more");
    }
  }
  if (!r.failed() && std::fabs(lat->value) > largestLatitude) {
    r.faultAt(0, "latitude " + number(lat->value) + ": beyond 90");
  }
  if (!r.failed() && std::fabs(lon->value) > largestLongitude) {
    r.faultAt(0, "longitude " + number(lon->value) + ": beyond 180");
  }
  if (r.failed()) return textRefusal("a position", text, r.faultOffset(), r.fault());
  return Position{lat->value, lon->value};
}

}  // namespace tarnwell
