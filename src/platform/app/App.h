// Application services for the game: opening web addresses in the desktop's browser and telling whether
// a network can be reached. (Quitting belongs to the runtime.)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Reachability.h"

namespace ih {

// Starts argv[0] (looked up in PATH) with exactly these arguments, without a shell, and reaps it in the
// background. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

class App {
 public:
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  explicit App(Spawner spawner = SpawnDetached);

  // Opens an http:// or https:// address with xdg-open. Empty addresses, other schemes and addresses with
  // control characters are logged and refused. True when the opener was started.
  bool OpenAddress(std::string_view url);

  // The forced value if one is set, else what the machine's interfaces say.
  Reachability InternetReachability() const;
  // Nothing goes back to the interfaces.
  void ForceReachability(std::optional<Reachability> value) { forced_ = value; }

 private:
  Spawner spawner_;
  std::optional<Reachability> forced_;
};

}  // namespace ih
