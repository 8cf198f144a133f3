// Registers the advertising components with the type registry.
#pragma once

namespace game {

void RegisterAdsTypes();

}  // namespace game
