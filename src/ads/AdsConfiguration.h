// Where the remote ad configuration is: "/AdsXML/com.tovrel.ironhowl.xml" under a base URL. The base is
// the run's (the program's --ads-base-url), else the stored text "AdsBaseUrl", else the folder of the
// game's assets, which ship a configuration at that path, so a fresh installation needs no server.
// Only that shipped default may be a file address; any other base must be http or https.
#pragma once

#include <string>

namespace game {

class AdsConfiguration {
 public:
  static constexpr const char* kBaseUrlKey = "AdsBaseUrl";
  static constexpr const char* kPath = "/AdsXML/com.tovrel.ironhowl.xml";

  // A runtime service: the base URL given for this run ("" for none).
  explicit AdsConfiguration(std::string runBaseUrl) : runBaseUrl_(std::move(runBaseUrl)) {}
  const std::string& runBaseUrl() const { return runBaseUrl_; }

  struct Address {
    std::string url;           // empty when there is no base at all
    bool shippedFile = false;  // the assets' own copy, read as a file
  };
  // The configuration address of the running runtime.
  static Address Resolve();
  // "file://" and the path, percent-encoded where a URL needs it.
  static std::string FileUrl(const std::string& absolutePath);

 private:
  std::string runBaseUrl_;
};

}  // namespace game
