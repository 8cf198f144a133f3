/*
 * Checks how the program deals with the system around it: opening web addresses, starting other
 * programs and judging whether there is a network. App receives its process starter as a function,
 * so the address tests pass one that records the arguments and launches nothing. SpawnDetached is
 * run for real, with touch and a temporary directory. Reachability is checked as a value forced on
 * App, as a name in the environment and as the verdict on an interface list built by hand.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"

namespace ih {
namespace {

using namespace std::chrono_literals;

// The starter captures this and uses started_ and spawnWorks_, so both are declared ahead of app_
// and outlive it. It reads spawnWorks_ at each call, which lets a test switch to failure later.
class OpenAddressTest : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> started_;
  bool spawnWorks_ = true;
  App app_{[this](const std::vector<std::string>& argv) {
    started_.push_back(argv);
    return spawnWorks_;
  }};
  LogCapture log_;
};

// The address must arrive unchanged as a single argument, with its spaces, semicolon and
// backticks. The scheme is accepted in any letter case, yet the text passed on keeps its own.
TEST_F(OpenAddressTest, WebAddressesGoToTheOpenerAsOneArgument) {
  const std::vector<std::string> urls = {
      "https://store.example.com/apps/details?id=ironhowl&lang=en",
      "http://example.com/privacy policy; rm -rf ~ $(reboot) `id` | cat",
      "HTTPS://Example.com/Upper",
      "hTtP://example.com",
  };
  for (const std::string& url : urls) {
    started_.clear();
    EXPECT_TRUE(app_.OpenAddress(url)) << url;
    ASSERT_EQ(started_.size(), 1u) << url;
    EXPECT_EQ(started_[0], (std::vector<std::string>{"xdg-open", url}));
  }
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(OpenAddressTest, OtherAddressesAreRefusedAndLogged) {
  struct Case {
    std::string url;
    const char* message;
  };
  // "--help" would look like an option to the opener. The last address needs its length of 21
  // spelled out: 20 characters and the zero byte. Built without it, the string would end before
  // that byte and be a valid address.
  const Case cases[] = {
      {"", "OpenAddress: empty address, ignored"},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"mailto:someone@example.com", "only http and https"},
      {"ftp://example.com/", "only http and https"},
      {"httpx://example.com/", "only http and https"},
      {"--help", "only http and https"},
      {"example.com", "only http and https"},
      {"http://", "no host"},
      {"https://example.com/\n--new-window", "control characters"},
      {std::string("https://example.com/\0x", 21), "control characters"},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    EXPECT_FALSE(app_.OpenAddress(c.url)) << c.url;
    // Each refusal logs exactly one line, so a fault is not reported twice.
    EXPECT_EQ(log_.lines.size(), 1u) << c.url;
    EXPECT_TRUE(log_.Contains(c.message)) << c.url;
  }
  EXPECT_TRUE(started_.empty());
}

TEST_F(OpenAddressTest, AnOpenerThatFailsToStartIsReported) {
  spawnWorks_ = false;
  EXPECT_FALSE(app_.OpenAddress("https://example.com/"));
  EXPECT_TRUE(log_.Contains("could not open 'https://example.com/'"));
}

// Child processes of this test process that are still listed (a zombie stays listed until reaped).
int ChildCount() {
  int count = 0;
  // Linux lists children under the thread that started them, so the files of all threads are added
  // up. A file that cannot be read adds nothing.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (std::string pid; children >> pid;) ++count;
  }
  return count;
}

TEST(SpawnDetachedTest, StartsWithoutAShellAndReapsTheChild) {
  // A writable array, because mkdtemp puts the chosen name over the X characters.
  char pattern[] = "/tmp/ih-spawn-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  // A shell would split this name at the space and the semicolon and run the part in brackets, so
  // the file appears under this exact name only if no shell is involved.
  const std::string target = std::string(pattern) + "/a b;$(echo x)";

  LogCapture log;
  ASSERT_TRUE(SpawnDetached({"touch", target}));
  // A program that cannot be found has to be reported by the call itself, not just by a child that
  // ends early.
  EXPECT_FALSE(SpawnDetached({"ih-no-such-program-anywhere", "x"}));
  EXPECT_TRUE(log.Contains("cannot start ih-no-such-program-anywhere"));

  // The child runs on its own, so the test polls until the file exists and no child is listed, for
  // at most 10 s.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while ((ChildCount() > 0 || !std::filesystem::exists(target)) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(std::filesystem::exists(target));  // the argument reached the program as it was written
  EXPECT_EQ(ChildCount(), 0);
  std::filesystem::remove_all(pattern);
}

TEST(ReachabilityTest, AForcedValueWinsUntilCleared) {
  App app([](const std::vector<std::string>&) { return true; });
  // The result depends on the machine running the test, so it is compared with a fresh detection
  // instead of a fixed value.
  const Reachability detected = DetectReachability();
  EXPECT_EQ(app.InternetReachability(), detected);
  for (Reachability forced : {Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork,
                              Reachability::ReachableViaLocalAreaNetwork}) {
    app.ForceReachability(forced);
    EXPECT_EQ(app.InternetReachability(), forced);
  }
  app.ForceReachability(std::nullopt);
  EXPECT_EQ(app.InternetReachability(), detected);
}

TEST(ReachabilityTest, EnvironmentNamesAForcedValue) {
  struct Case {
    const char* value;
    std::optional<Reachability> expected;
  };
  const Case cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"offline", Reachability::NotReachable},
      {"LAN", Reachability::ReachableViaLocalAreaNetwork},
      {"carrier", Reachability::ReachableViaCarrierDataNetwork},
      {"wifi", std::nullopt},
  };
  for (const Case& c : cases) {
    test::ScopedEnv env("IRONHOWL_NETWORK", c.value);
    LogCapture log;
    EXPECT_EQ(ReachabilityFromEnvironment(), c.expected) << (c.value ? c.value : "(unset)");
    // Checks both directions: the warning must appear for 'wifi' and stay away for the other
    // values. The null check comes first because a std::string cannot be built from a null
    // pointer.
    EXPECT_EQ(log.Contains("IRONHOWL_NETWORK: unknown value 'wifi'"),
              c.value && std::string(c.value) == "wifi");
  }
}

TEST(ReachabilityTest, OnlyALiveNonLoopbackInterfaceWithAnAddressCounts) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  sockaddr link{};
  link.sa_family = AF_PACKET;
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  struct Case {
    const char* what;
    unsigned flags;
    sockaddr* address;
    Reachability expected;
  };
  // The first two rows qualify; each later one breaks a single condition or two: loopback, not up,
  // not running, or no IP address.
  const Case cases[] = {
      {"ethernet with IPv4", kLive, reinterpret_cast<sockaddr*>(&v4),
       Reachability::ReachableViaLocalAreaNetwork},
      {"wireless with IPv6", kLive, reinterpret_cast<sockaddr*>(&v6),
       Reachability::ReachableViaLocalAreaNetwork},
      {"loopback", kLive | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4), Reachability::NotReachable},
      {"down", 0, reinterpret_cast<sockaddr*>(&v4), Reachability::NotReachable},
      {"up, no carrier", IFF_UP, reinterpret_cast<sockaddr*>(&v4), Reachability::NotReachable},
      {"link layer only", kLive, &link, Reachability::NotReachable},
      {"no address", kLive, nullptr, Reachability::NotReachable},
  };
  for (const Case& c : cases) {
    ifaddrs loopback{};
    loopback.ifa_flags = kLive | IFF_LOOPBACK;
    loopback.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
    ifaddrs entry{};
    entry.ifa_flags = c.flags;
    entry.ifa_addr = c.address;
    // The loopback entry stands first in every list, so the search has to go on past an interface
    // that does not count.
    loopback.ifa_next = &entry;
    EXPECT_EQ(ClassifyInterfaces(&loopback), c.expected) << c.what;
  }
  EXPECT_EQ(ClassifyInterfaces(nullptr), Reachability::NotReachable);
}

}  // namespace
}  // namespace ih
