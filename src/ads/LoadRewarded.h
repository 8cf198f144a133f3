// Keeps asking the rewarded networks to have a video ready: every 5 s of game time (it stands still while
// the game is paused) it has the sequencer check or load them, unless the device was offline when the
// configuration was read. The frame that starts a new period does not count down.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class LoadRewarded : public ih::Component {
 public:
  static constexpr float kPeriod = 5;

  float interval = 10;

  static void Describe(ih::TypeBuilder<LoadRewarded>& t) {
    t.Op<&LoadRewarded::ConvertTimer>("ConvertTimer");
  }
  void Start() override { interval = kPeriod; }
  void Update() override;
  // Counts the current frame's time off the interval.
  void ConvertTimer();
};

}  // namespace game
