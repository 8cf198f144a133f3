/*
 * Works out how a simulated ad network should behave for one load, from three layers: an override
 * made for this run, then the stored setting, then a built-in default. Override checks an
 * assignment and files it under the string that Key builds, and Of looks up that same string, so
 * an override hides the stored value of the same name. Nothing is cached between calls to Of, so a
 * changed setting takes effect at the next call.
 */
#include "platform/adnet/NetworkBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/persist/SettingsStore.h"

namespace ih {
namespace {

constexpr std::string_view kSettings[] = {"Latency", "Fill", "Fail", "MinInterval"};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole text has to be a number once outer spaces are gone: "0.5" passes, "0.5s" does not
// because ptr stops before the end. The isfinite test is needed because from_chars also accepts
// "inf" and "nan". On false, `out` may already hold a partly read value, so callers must not use
// it.
bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Whether a Fail setting names this format: "all", or the format among comma-separated names.
bool NamesFormat(std::string_view list, AdFormat format) {
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view item = Trim(list.substr(0, comma));
    if (item == "all" || item == NameOf(format)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// Empty items are accepted, so an empty value is valid and lets a run switch off a stored Fail.
// The loop tests for the last comma rather than for an empty list, so the text after a trailing
// comma is checked too.
bool ValidFailList(std::string_view list) {
  while (true) {
    const size_t comma = list.find(',');
    const std::string_view item = Trim(list.substr(0, comma));
    if (!item.empty() && item != "all" && !FormatNamed(item)) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

float AdNetworkSettings::DefaultLatency(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return 0.8f;
    case AdNetwork::AudienceNetwork:
      return 0.6f;
    case AdNetwork::UnityAds:
      return 1.0f;
    case AdNetwork::AppLovin:
      return 0.7f;
    default:
      return 0.5f;
  }
}

std::string AdNetworkSettings::Key(AdNetwork network, std::string_view setting) {
  return "AdNet." + std::string(NameOf(network)) + "." + std::string(setting);
}

std::string AdNetworkSettings::Text(const std::string& key) const {
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  return settings_ ? settings_->GetString(key) : std::string();
}

float AdNetworkSettings::Number(const std::string& key, float fallback) const {
  // An override that exists settles the matter: the stored setting is not consulted even if the
  // text fails to parse.
  if (auto it = overrides_.find(key); it != overrides_.end()) {
    float value = fallback;
    return ParseFloat(it->second, value) ? value : fallback;
  }
  return settings_ ? settings_->GetFloat(key, fallback) : fallback;
}

NetworkBehaviour AdNetworkSettings::Of(AdNetwork network, AdFormat format) const {
  NetworkBehaviour b;
  // Stored numbers have not passed Override's range checks, so they are forced into range here: a
  // stored Fill of 1.5 becomes 1, a negative Latency 0.
  b.latency = std::max(0.0f, Number(Key(network, "Latency"), DefaultLatency(network)));
  b.fill = std::clamp(Number(Key(network, "Fill"), 1.0f), 0.0f, 1.0f);
  b.fails = NamesFormat(Text(Key(network, "Fail")), format);
  b.minInterval = std::max(0.0f, Number(Key(network, "MinInterval"), NetworkBehaviour::kDefaultMinInterval));
  return b;
}

bool AdNetworkSettings::Override(std::string_view assignment, std::string& error) {
  const size_t equals = assignment.find('=');
  const size_t dot = assignment.find('.');
  // The first dot must come before the equals sign, since a value may hold a dot itself:
  // "AdMob=0.5" is refused here. In "AdMob.Latency=0.5" the dot is at 5 and the equals sign at 13,
  // which leaves 7 characters for the setting.
  if (equals == std::string_view::npos || dot == std::string_view::npos || dot > equals) {
    error = "expected <Network>.<Setting>=<value>, for example AdMob.Fail=native";
    return false;
  }
  const std::string_view networkName = assignment.substr(0, dot);
  const std::string_view setting = assignment.substr(dot + 1, equals - dot - 1);
  const std::string_view value = assignment.substr(equals + 1);
  const std::optional<AdNetwork> network = NetworkNamed(networkName);
  if (!network) {
    error = "unknown network '" + std::string(networkName) +
            "' (AdMob, AudienceNetwork, UnityAds, AppLovin or StartApp)";
    return false;
  }
  if (std::find(std::begin(kSettings), std::end(kSettings), setting) == std::end(kSettings)) {
    error = "unknown setting '" + std::string(setting) + "' (Latency, Fill, Fail or MinInterval)";
    return false;
  }
  float number = 0;
  if (setting == "Fail" ? !ValidFailList(value) : !ParseFloat(value, number)) {
    error = setting == "Fail" ? "Fail takes all, or interstitial, rewarded and native separated by commas"
                              : std::string(setting) + " takes a number";
    return false;
  }
  if (setting == "Fill" && !(number >= 0 && number <= 1)) {
    error = "Fill takes a share from 0 to 1";
    return false;
  }
  if ((setting == "Latency" || setting == "MinInterval") && !(number >= 0 && std::isfinite(number))) {
    error = std::string(setting) + " takes a number of seconds from 0 up";
    return false;
  }
  // Reached only after every check has passed, so a refused assignment leaves earlier overrides as
  // they were. A repeated key replaces the previous value.
  overrides_[Key(*network, setting)] = std::string(value);
  return true;
}

}  // namespace ih
