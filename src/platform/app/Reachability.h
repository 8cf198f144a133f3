// Whether the machine can reach a network, read from its interfaces or forced (offline play, tests).
#pragma once

#include <optional>
#include <string_view>

struct ifaddrs;

namespace ih {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// From the machine's interfaces: a non-loopback interface that is up and running with an IPv4 or IPv6
// address counts as a local network. A desktop never reports a carrier data network on its own.
Reachability DetectReachability();
// The same decision for a given interface list (getifaddrs order; may be null).
Reachability ClassifyInterfaces(const ifaddrs* interfaces);

// "offline", "lan" or "carrier" (any case); nothing for other texts.
std::optional<Reachability> ParseReachability(std::string_view text);
// The forced value named by IRONHOWL_NETWORK, if set; an unknown value is logged and ignored.
std::optional<Reachability> ReachabilityFromEnvironment();

}  // namespace ih
