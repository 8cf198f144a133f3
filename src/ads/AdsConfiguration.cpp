/*
 * Works out the configuration address from the first base that is not empty, falling back to the
 * shipped asset turned into a file URL. An empty address is the result when even that asset is not
 * found.
 */
#include "ads/AdsConfiguration.h"

#include <cstdio>
#include <filesystem>

#include "frontend/StoredSettings.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

// The path added later starts with a slash, so "base//" becomes "base" and the joined address has
// just one.
std::string WithoutTrailingSlash(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace

std::string AdsConfiguration::FileUrl(const std::string& absolutePath) {
  std::string url = "file://";
  // Unsigned, so that bytes above 127 print as two hex digits: a space becomes %20 and the byte
  // 0xC3 becomes %C3.
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

AdsConfiguration::Address AdsConfiguration::Resolve() {
  Address address;
  std::string base;
  if (const AdsConfiguration* run = ih::RT().Service<AdsConfiguration>()) base = run->runBaseUrl();
  if (base.empty()) base = StoredText(kBaseUrlKey, "");
  if (!base.empty()) {
    address.url = WithoutTrailingSlash(base) + kPath;
    return address;
  }
  const std::filesystem::path shipped = ih::RT().FindAsset(std::string(kPath).substr(1));
  // The asset lookup gets the path without its leading slash, as a relative path.
  if (shipped.empty()) return address;
  address.url = FileUrl(std::filesystem::absolute(shipped).lexically_normal().string());
  address.shippedFile = true;
  return address;
}

}  // namespace game
