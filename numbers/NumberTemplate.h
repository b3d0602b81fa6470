#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/VisibleText.h"

namespace tarnwell {

// A number template such as "###.#####" or "0#.#", read once: literal characters, L digit
// positions, an optional point and D decimals, and any trailing characters. A constant template
// is read at compile time. It keeps views of its text, which must outlive it.
class NumberTemplate {
 public:
  // Implicit: a template is written as its text wherever one is asked for.
  constexpr NumberTemplate(const char* text) : NumberTemplate(std::string_view(text)) {}
  NumberTemplate(const std::string& text) : NumberTemplate(std::string_view(text)) {}
  constexpr NumberTemplate(std::string_view text) {
    std::size_t i = text.find(digitPosition);
    if (i == std::string_view::npos) i = text.find(point);
    if (i == std::string_view::npos) i = text.size();
    literal_ = text.substr(0, i);
    while (i < text.size() && text[i] == digitPosition) {
      ++integerPositions_;
      ++i;
    }
    if (i < text.size() && text[i] == point) {
      hasPoint_ = true;
      ++i;
      while (i < text.size() && text[i] == digitPosition) {
        ++decimals_;
        ++i;
      }
    }
    trailing_ = text.substr(i);
    constexpr std::size_t markAndSign = 2, overflowDigits = 4, exponentPart = 4, pointAndSpare = 2;
    textRoom_ = literal_.size() + trailing_.size() + static_cast<std::size_t>(integerPositions_) +
                static_cast<std::size_t>(decimals_) + markAndSign + overflowDigits + exponentPart + pointAndSpare;
    for (std::string_view part : {literal_, trailing_}) {
      for (char c : part) {
        if (isControlByte(static_cast<unsigned char>(c))) plainText_ = false;
      }
    }
  }

  std::string_view literal() const { return literal_; }
  int integerPositions() const { return integerPositions_; }
  bool hasPoint() const { return hasPoint_; }
  int decimals() const { return decimals_; }
  std::string_view trailing() const { return trailing_; }
  // No text of any value through this template is longer: the literal and the trailing text,
  // the positions and the decimals, and at most "%", a sign, four positions too many, the point
  // and "D+%9".
  std::size_t textRoom() const { return textRoom_; }
  // The literal and the trailing text hold no control byte (runtime/VisibleText.h), nor then does
  // any text through the template: its other bytes are digits, blanks and "-%.D+".
  bool plainText() const { return plainText_; }

  static constexpr char digitPosition = '#';
  static constexpr char point = '.';

 private:
  std::string_view literal_;  // written before the field as it stands
  int integerPositions_ = 0;  // L
  bool hasPoint_ = false;
  int decimals_ = 0;           // D
  std::string_view trailing_;  // written behind the field as it stands
  std::size_t textRoom_ = 0;
  bool plainText_ = true;
};

// The text of value (any finite double) through a number template.
// Rounding: the value's 16-digit decimal form (numbers/DecimalForm.h: the exact decimal value
// rounded half up to 16 significant digits) is rounded half up, on the magnitude, to D decimals;
// so 2.675 (the double 2.67499999999999982236431605997495353221893310546875, whose 16-digit form
// is 2.675) gives "2.68" through "#.##". A negative value takes a "-" in the first position used;
// a magnitude below one a "0" before the point when a position is left for it.
// Width: a value up to 4 positions too wide is written whole behind "%"; a wider one as "%", a
// blank or "-", the mantissa rounded half up to the field's digits, "D" and a two-digit exponent
// ("% 12.3D+06"), an exponent of 100 or more as "%" and its last digit.
// The text is made in the record's own buffer: no allocation for a template whose longest text
// fits it (every template of the program's).
class UsingText {
 public:
  UsingText(const NumberTemplate& numberTemplate, double value);
  UsingText(const UsingText&) = delete;
  UsingText& operator=(const UsingText&) = delete;

  std::string_view view() const { return view_; }

  static constexpr std::size_t localSize = 128;

 private:
  char local_[localSize];
  std::string wide_;  // a text longer than local_
  std::string_view view_;
};

// UsingText as a string.
std::string usingText(const NumberTemplate& numberTemplate, double value);

// UsingText's text written at out, which has room for numberTemplate.textRoom() bytes; returns
// the end of the text. A value of the integer form's range (numbers/DecimalForm.h) in a field it
// fits is written straight from that integer, the rest from the form's digits: the same text.
char* writeUsingText(char* out, const NumberTemplate& numberTemplate, double value);

}  // namespace tarnwell
