/*
 * Keeps one table of names per enum and reads it both ways: NameOf uses the enum value as an
 * index, and Named searches the table and turns the index back into the enum value.
 */
#include "platform/adnet/AdNetwork.h"

#include <array>

namespace ih {
namespace {

// Entries stand in enumerator order, since the position is the value. A new enumerator before
// Count needs its name at the same position: a missing last entry still compiles and leaves an
// empty name.
constexpr std::array<std::string_view, static_cast<size_t>(AdNetwork::Count)> kNetworkNames = {
    "AdMob", "AudienceNetwork", "UnityAds", "AppLovin", "StartApp"};
constexpr std::array<std::string_view, static_cast<size_t>(AdFormat::Count)> kFormatNames = {
    "interstitial", "rewarded", "native"};

template <class E, size_t N>
std::optional<E> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::string_view NameOf(AdNetwork network) {
  // Count, or a negative value that wraps to a huge index, fails the bounds test and yields "?".
  const auto i = static_cast<size_t>(network);
  return i < kNetworkNames.size() ? kNetworkNames[i] : std::string_view("?");
}

std::string_view NameOf(AdFormat format) {
  const auto i = static_cast<size_t>(format);
  return i < kFormatNames.size() ? kFormatNames[i] : std::string_view("?");
}

std::optional<AdNetwork> NetworkNamed(std::string_view name) {
  return Named<AdNetwork>(kNetworkNames, name);
}

std::optional<AdFormat> FormatNamed(std::string_view name) {
  return Named<AdFormat>(kFormatNames, name);
}

}  // namespace ih
