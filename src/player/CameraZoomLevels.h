// The three fixed zoom positions of the mech camera, chosen with the number keys.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Fields.h"

namespace game {

enum class CameraZoomLevels : int32_t { Near = 0, Medium = 1, Far = 2 };

// Names of the levels in scene files.
std::span<const ih::EnumName> EnumNames(CameraZoomLevels);

}  // namespace game
