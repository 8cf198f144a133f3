// The volume control a sound answers to besides the master volume: background music or sound effects,
// so a player can silence one and keep the other.
#pragma once

#include <span>

#include "platform/core/Fields.h"

namespace ih {

enum class SoundGroup { Effects, Music };

inline std::span<const EnumName> EnumNames(SoundGroup) {
  static constexpr EnumName kNames[] = {{"Effects", static_cast<int>(SoundGroup::Effects)},
                                        {"Music", static_cast<int>(SoundGroup::Music)}};
  return kNames;
}

}  // namespace ih
