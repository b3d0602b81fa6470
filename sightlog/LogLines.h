// The lines of a CSV log as its readers (the sight log, the track log) take them, fed one at a
// time: counted from 1; a byte-order mark before the first and a carriage return at the end of
// each dropped; a line over sightLogLineBytes refused, and nothing after it read (where such a
// line ends is not known to the reader); blank and comment lines skipped; the first other line
// the header, the rest its rows.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"
#include "sightlog/CsvLine.h"

namespace tarnwell {

// The longest line a log's reader takes, in bytes without its line end.
inline constexpr std::size_t sightLogLineBytes = 4096;

// The base of a log's reader: Reader has header(line) and row(line), called once the line is
// counted (headerLine_ already set for the header), and error(column, message); it sets done_
// when more lines would be ignored.
template <class Reader>
class LogLines {
 public:
  void addLine(std::string_view line) {
    if (done_) return;
    ++line_;
    if (line_ == 1 && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > sightLogLineBytes) {
      --line_;
      addOverlongLine();
      return;
    }
    if (isSkippedLine(line)) return;
    if (!haveHeader_) {
      haveHeader_ = true;
      headerLine_ = line_;
      reader().header(line);
    } else {
      reader().row(line);
    }
  }

  // A line longer than the limit, of which the reader kept nothing: the last line taken.
  void addOverlongLine() {
    if (done_) return;
    ++line_;
    reader().error(0, "longer than " + std::to_string(sightLogLineBytes) + " bytes");
    done_ = true;
  }

  // True when more lines would be ignored (the header is bad, or too many errors or rows).
  bool done() const { return done_; }

 protected:
  // The header's fields as columns: each name (ASCII case ignored) one of names, none twice, and
  // every one of required there; each fault an error at its column (an unknown name's listing
  // `expected`, the names a log may have). Appends to columns each field's index in names
  // (names.size() for an unknown one), sets bad on a fault, and gives which names were seen.
  template <std::size_t N, class Name, std::size_t R>
  std::array<bool, N> takeColumns(std::string_view line, const std::vector<CsvField>& fields,
                                  const std::array<std::string_view, N>& names, const std::array<Name, R>& required,
                                  std::string_view expected, std::vector<int>& columns, bool& bad) {
    std::array<bool, N> seen{};
    for (const CsvField& f : fields) {
      const std::string name = asciiLowerCase(f.text);
      std::size_t k = 0;
      while (k < N && names[k] != name) ++k;
      if (k == N) {
        reader().error(characterColumn(line, f.start),
                       "unknown column '" + visibleText(f.text, quotedTextLimit) + "': expected " + std::string(expected));
        bad = true;
      } else if (seen[k]) {
        reader().error(characterColumn(line, f.start), "column '" + name + "' twice");
        bad = true;
      } else {
        seen[k] = true;
      }
      columns.push_back(static_cast<int>(k));
    }
    for (const Name name : required) {
      if (!seen[name]) {
        reader().error(1, "no '" + std::string(names[name]) + "' column in the header");
        bad = true;
      }
    }
    return seen;
  }

  int line_ = 0;
  bool done_ = false;
  bool haveHeader_ = false;
  int headerLine_ = 0;

 private:
  Reader& reader() { return static_cast<Reader&>(*this); }
};

}  // namespace tarnwell
