/*
 * Pairs zoom level names with numbers that must match the enum's.
 */
#include "player/CameraZoomLevels.h"

namespace game {

std::span<const ih::EnumName> EnumNames(CameraZoomLevels) {
  static const ih::EnumName kNames[] = {{"Near", 0}, {"Medium", 1}, {"Far", 2}};
  return kNames;
}

}  // namespace game
