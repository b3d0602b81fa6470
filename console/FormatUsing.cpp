#include "console/FormatUsing.h"

#include "console/Console.h"

namespace tarnwell {

void formatUsing(Console& console, const NumberTemplate& numberTemplate, double value) {
  // A redirected run writes the text straight into the stream's buffer.
  if (numberTemplate.plainText() && console.writeMadeInPlace(numberTemplate.textRoom(), [&](char* at) {
        return writeUsingText(at, numberTemplate, value);
      })) {
    return;
  }
  console.writeChars(UsingText(numberTemplate, value).view());
}

}  // namespace tarnwell
