#include "plot/SheetText.h"

#include <cmath>
#include <cstdio>

#include "quantities/Angles.h"
#include "runtime/Utf8.h"
#include "runtime/VisibleText.h"
#include "quantities/DegMin.h"

namespace tarnwell {

std::string drawableText(std::string_view text) {
  std::string drawable;
  drawable.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0 || isControlByte(byte)) {
      drawable += controlStandIn;
      ++i;
      continue;
    }
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
      drawable += controlStandIn;
      ++i;
      continue;
    }
    drawable.append(text.substr(i, length));
    i += length;
  }
  return drawable;
}

std::string bearingText(double bearing) { return wholeBearingText(bearing) + "\u00B0"; }

}  // namespace tarnwell
