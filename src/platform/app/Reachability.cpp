/*
 * Decides reachability either from the system's interface list or from a forced value given as
 * text. DetectReachability fetches the list and lets ClassifyInterfaces judge it, which keeps the
 * rule usable on a hand-made list; the environment reader relies on ParseReachability in the same
 * way.
 */
#include "platform/app/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace ih {

Reachability ClassifyInterfaces(const ifaddrs* interfaces) {
  // Both bits are required: an interface that is switched on but has no link is up without
  // running, and is skipped.
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // getifaddrs may give entries without an address, so the null test must come before sa_family
    // is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || (i->ifa_flags & kLive) != kLive) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return Reachability::ReachableViaLocalAreaNetwork;
  }
  return Reachability::NotReachable;
}

Reachability DetectReachability() {
  ifaddrs* interfaces = nullptr;
  // A list that cannot be read counts as offline.
  if (getifaddrs(&interfaces) != 0) return Reachability::NotReachable;
  Reachability result = ClassifyInterfaces(interfaces);
  freeifaddrs(interfaces);
  return result;
}

std::optional<Reachability> ParseReachability(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "offline") return Reachability::NotReachable;
  if (lower == "lan") return Reachability::ReachableViaLocalAreaNetwork;
  if (lower == "carrier") return Reachability::ReachableViaCarrierDataNetwork;
  return std::nullopt;
}

std::optional<Reachability> ReachabilityFromEnvironment() {
  const char* value = std::getenv("IRONHOWL_NETWORK");
  // An empty variable counts as unset and is not logged.
  if (!value || !*value) return std::nullopt;
  std::optional<Reachability> parsed = ParseReachability(value);
  if (!parsed)
    Log(std::string("IRONHOWL_NETWORK: unknown value '") + value +
        "' (use offline, lan or carrier), ignored");
  return parsed;
}

}  // namespace ih
