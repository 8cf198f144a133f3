/*
 * Splits the scheme off an address and looks for control characters, working on ASCII alone and
 * independent of the locale.
 */
#include "platform/app/Url.h"

#include <algorithm>

namespace ih {
namespace {

bool AsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  std::size_t end = url.find("://");
  if (end == std::string_view::npos || end == 0) return {};
  std::string scheme(url.substr(0, end));
  // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." )
  auto schemeChar = [](char c) {
    return AsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  };
  if (!AsciiLetter(scheme[0]) || !std::all_of(scheme.begin(), scheme.end(), schemeChar)) return {};
  for (char& c : scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return scheme;
}

bool HasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character without this cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

}  // namespace ih
