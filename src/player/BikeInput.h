// What the rider asks of the hover-bike in one frame, whatever it was asked with (keys, gamepad, touch).
#pragma once

namespace game {

struct BikeInput {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1: brakes while the bike rolls forwards, then reverses
  float steer = 0;     // -1 left .. 1 right; in the air it rolls the bike
  float pitch = 0;     // -1 nose up .. 1 nose down, in the air only
  bool wheelie = false;

  bool operator==(const BikeInput&) const = default;
};

}  // namespace game
