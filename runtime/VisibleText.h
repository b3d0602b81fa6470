// Text from input made safe to show on a terminal: no byte that came from outside reaches the
// terminal as a control code (a cursor move, a window title, a clipboard write).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwell {

// What a control byte from input is shown as.
inline constexpr char controlStandIn = '?';

// How much of a bad text an error message quotes, in bytes.
inline constexpr std::size_t quotedTextLimit = 40;

inline constexpr unsigned char lastControlByte = 31;
inline constexpr unsigned char deleteByte = 127;

// True for the bytes 1 to 31 and 127 (the C0 controls and DEL), which a terminal would act on
// (ESC starts a sequence that can set the title, the clipboard or the mouse mode, or make it type
// a reply). NUL, the printable characters and the bytes 128 to 255 (UTF-8, the code page 437
// letters and the degree sign 248) are not control bytes.
constexpr bool isControlByte(unsigned char byte) {
  return (byte >= 1 && byte <= lastControlByte) || byte == deleteByte;
}

// The byte as it is shown: a control byte as controlStandIn, any other as itself.
constexpr unsigned char visibleByte(unsigned char byte) { return isControlByte(byte) ? controlStandIn : byte; }

// The C1 controls, U+0080 to U+009F: a terminal that takes 8-bit controls acts on them as bytes
// (0x9B is CSI, 0x9D OSC), and one that decodes UTF-8 may act on them as characters.
inline constexpr unsigned char firstC1Byte = 0x80;
inline constexpr unsigned char lastC1Byte = 0x9F;

// The commands' texts are UTF-8, and shown with every control made visible: a C0 control, NUL or
// DEL (isControlByte), a C1 control encoded in UTF-8 (U+0080 to U+009F, two bytes, one stand-in), and a
// byte 0x80 to 0x9F that is not part of a UTF-8 sequence each become controlStandIn; every other
// byte, valid UTF-8 or not, stays as it is. The interactive program's transcript (code page 437)
// goes by visibleByte instead. A stream is taken in pieces: a sequence cut between two pieces is
// held back until the next one, or until finish().
class VisibleUtf8 {
 public:
  explicit VisibleUtf8(bool keepLineFeeds) : keepLineFeeds_(keepLineFeeds) {}
  // The piece as it is shown, less any sequence it ends in the middle of.
  std::string take(std::string_view piece);
  // What was held back, shown as it stands.
  std::string finish();
  // Whether take(piece) would give the piece itself: nothing held back, and every byte printable
  // ASCII or a line feed kept. A stream can then pass the piece on as it is.
  bool passesWhole(std::string_view piece) const;

 private:
  void show(std::string_view bytes, bool atEnd, std::string& out);
  bool keepLineFeeds_;
  std::string held_;
};

// The text as a message quotes it: every control (C0 and C1, as VisibleUtf8 shows them, line feeds
// included) and NUL written as controlStandIn. When the text is longer than limit bytes it is cut there, at a UTF-8 character
// boundary, and "..." follows.
std::string visibleText(std::string_view text, std::size_t limit = std::string_view::npos);

// The number of characters (well-formed UTF-8 sequences, runtime/Utf8.h; any other byte counts
// as one) in the text.
std::size_t characterCount(std::string_view text);

}  // namespace tarnwell
