// The clock of one melee blow, for the player's strikes and the fighters' alike: seconds into the blow,
// how far through its length, and whether the last frame reached into the part of it that hurts. A frame
// long enough to jump over that whole part still counts as reaching into it.
#pragma once

#include "platform/core/Math.h"

namespace ih {

class BlowTimer {
 public:
  void Start() {
    running_ = true;
    seconds_ = before_ = now_ = 0;
  }
  void Stop() { running_ = false; }
  // `duration` is read afresh each frame, so a blow follows a length changed while it runs.
  void Advance(float dt, float duration) {
    before_ = seconds_ / duration;
    seconds_ += dt;
    now_ = seconds_ / duration;
  }
  // The last frame overlapped `window` (normalised times, start and end).
  bool ReachedInto(Vec2 window) const { return before_ <= window.y && now_ >= window.x; }

  bool running() const { return running_; }
  bool finished() const { return now_ >= 1; }
  float seconds() const { return seconds_; }
  float progress() const { return now_; }

 private:
  bool running_ = false;
  float seconds_ = 0;
  float before_ = 0;  // progress before the last frame
  float now_ = 0;
};

}  // namespace ih
