// The key decoder: a pure state machine fed the bytes that arrive from a terminal and the time
// that passes, giving the keys of a personal-computer keyboard.
//
// It accepts the union of what xterm, VTE terminals, kitty, tmux, screen, rxvt and the Linux
// console send: "CSI parameters final" with the "1;m" modifier (2 Shift, 3 Alt, 5 Ctrl), "CSI n~"
// keys and rxvt's "~ $ ^ @" suffixes, SS3 keys, the Linux console's "CSI [A".."CSI [E", "CSI Z",
// ESC before a key for Alt, UTF-8 characters (mapped to code page 437, dropped when it lacks them),
// 127 as Backspace (8). An unknown or broken sequence is dropped whole. NUL and kitty's Ctrl+Pause
// are the break key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

struct DecodedKey {
  enum class Kind { Character, Scan, Break };
  Kind kind = Kind::Character;
  unsigned char code = 0;  // the character, or the scan code

  // The key as the console's poll returns it: one character, or NUL and the scan code.
  std::string text() const;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// Scan codes of the personal-computer keyboard used by the system.
namespace scan {
inline constexpr unsigned char shiftTab = 15;
inline constexpr unsigned char f1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char home = 71, up = 72, pageUp = 73, left = 75, right = 77;
inline constexpr unsigned char end = 79, down = 80, pageDown = 81, insert = 82, del = 83;
inline constexpr unsigned char shiftF1 = 84, ctrlF1 = 94, altF1 = 104;  // each for F1..F10
inline constexpr unsigned char ctrlPrintScreen = 114;
inline constexpr unsigned char ctrlLeft = 115, ctrlRight = 116, ctrlEnd = 117, ctrlPageDown = 118, ctrlHome = 119;
inline constexpr unsigned char alt1 = 120;  // Alt+1..Alt+9, Alt+0 are 120..129; Alt+- 130, Alt+= 131
inline constexpr unsigned char ctrlPageUp = 132;
inline constexpr unsigned char f11 = 133, f12 = 134, shiftF11 = 135, shiftF12 = 136;
inline constexpr unsigned char ctrlF11 = 137, ctrlF12 = 138, altF11 = 139, altF12 = 140;
}  // namespace scan

class KeyDecoder {
 public:
  // How long a trailing lone ESC waits for more bytes before it is the Esc key, and how long a
  // begun sequence may take to finish before it is dropped.
  static constexpr int loneEscapeMs = 40;
  static constexpr int sequenceMs = 1000;

  // The bytes of one read; the keys they complete are appended to keys.
  void feed(std::string_view bytes, std::vector<DecodedKey>& keys);
  // milliseconds have passed since the last feed with no bytes; a lone ESC whose wait is over
  // becomes Esc, a sequence whose time is over is dropped.
  void elapse(int milliseconds, std::vector<DecodedKey>& keys);
  // How long the caller may wait for bytes before it must call elapse; -1 when nothing is pending.
  int pendingTimeoutMs() const;
  // The bytes held for a sequence not yet complete.
  const std::string& pending() const { return pending_; }

 private:
  std::string pending_;
  int waited_ = 0;
};

}  // namespace tarnwell
