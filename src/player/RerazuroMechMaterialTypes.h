// The six skins of the mech's body, in the order the Tab key cycles them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Fields.h"

namespace game {

enum class RerazuroMechMaterialTypes : int32_t {
  SciFiOriginal = 0,
  DesertMaterial = 1,
  SnowCammoMaterial = 2,
  GreenCammoMaterial = 3,
  RedBlackMaterial = 4,
  HalloweenMaterial = 5,
};

// Names of the skins in scene files.
std::span<const ih::EnumName> EnumNames(RerazuroMechMaterialTypes);

}  // namespace game
