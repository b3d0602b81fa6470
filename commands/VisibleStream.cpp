#include "commands/VisibleStream.h"

#include <string>

namespace tarnwell {

VisibleStreamBuf::int_type VisibleStreamBuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  const std::string shown = shown_.take(std::string_view(&c, 1));
  if (below_.sputn(shown.data(), static_cast<std::streamsize>(shown.size())) != static_cast<std::streamsize>(shown.size()))
    return traits_type::eof();
  return ch;
}

std::streamsize VisibleStreamBuf::xsputn(const char* text, std::streamsize count) {
  const std::string_view piece(text, static_cast<std::size_t>(count));
  if (shown_.passesWhole(piece)) return below_.sputn(text, count) == count ? count : 0;  // not copied
  const std::string shown = shown_.take(piece);
  if (below_.sputn(shown.data(), static_cast<std::streamsize>(shown.size())) != static_cast<std::streamsize>(shown.size()))
    return 0;
  return count;
}

int VisibleStreamBuf::sync() {
  const std::string rest = shown_.finish();
  below_.sputn(rest.data(), static_cast<std::streamsize>(rest.size()));
  return below_.pubsync();
}

}  // namespace tarnwell
