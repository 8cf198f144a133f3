/*
 * Parses address texts by hand: the scheme, control characters, and the path inside a file
 * address. UrlScheme lower-cases its result so callers can compare it directly, as FilePathOf does
 * before decoding.
 */
#include "platform/app/Url.h"

#include <algorithm>

namespace ih {
namespace {

bool AsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

std::string FilePathOf(std::string_view url) {
  if (UrlScheme(url) != "file") return {};
  std::string_view rest = url.substr(7);  // after "file://"
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (!rest.starts_with('/')) return {};
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist: "%20" gives 2 * 16 + 0 = 32, a space, while a trailing "%2" rejects
    // the whole address.
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
    if (low < 0) return {};
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // A decoded %00 would cut the path short in C file calls, so it is refused.
  return path.find('\0') == std::string::npos ? path : std::string();
}

}  // namespace ih
