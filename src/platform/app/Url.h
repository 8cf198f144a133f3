// Small checks on address texts shared by the address opener and the HTTP client.
#pragma once

#include <string>
#include <string_view>

namespace ih {

// The scheme of "scheme://rest" in lower case; empty when the text has no such prefix.
std::string UrlScheme(std::string_view url);
// True when the text holds ASCII control characters (below 0x20, or 0x7f).
bool HasControlCharacters(std::string_view text);
// The absolute path of a "file:///path" or "file://localhost/path" address, its %XX escapes decoded;
// empty for anything else.
std::string FilePathOf(std::string_view url);

}  // namespace ih
