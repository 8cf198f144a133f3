// Loads stats assets (assets/data/NAME.json) once per runtime and shares them, so committed stats stay
// in memory for the whole run while scenes come and go. An asset that cannot be read is reported once and
// stands in as an empty asset; nothing is ever written back to the file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "store/PlayerIAP.h"

namespace game {

class PlayerIAPLibrary {
 public:
  // The library of the current runtime, made on first use.
  static PlayerIAPLibrary& Current();

  PlayerIAP& Get(std::string_view name);

 private:
  static std::unique_ptr<PlayerIAP> Load(const std::string& name);
  std::map<std::string, std::unique_ptr<PlayerIAP>, std::less<>> assets_;
};

}  // namespace game
