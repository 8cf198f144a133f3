// Opens a web address through the application service, which opens only http and https addresses and
// logs and ignores the rest (an empty address included).
#pragma once

#include <string_view>

namespace game {

void OpenWebAddress(std::string_view url);

}  // namespace game
