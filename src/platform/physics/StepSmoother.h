// Where to draw something that physics moves. A body's placement changes only at physics steps (50 a
// second), while frames come 60 or more times a second: drawn where physics left it, the body stands still
// on one frame in six and jumps on the next. Told of each step and each frame, this gives the placement
// between the last two steps in proportion to the time since the last one (a step late, never a guess),
// and carries children along to be drawn there, while the body itself stays where physics put it.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace ih {

class StepSmoother {
 public:
  // A move further than this between steps is a teleport: it is drawn at once, not slid across.
  static constexpr float kSnapDistance = 6;

  // Starts afresh from the body's placement now.
  void Reset(const Transform& body);
  // Draws `child` (a child of the body) with the body from now on, keeping its placement under the body.
  void Carry(Transform& child);
  // The physics-step hook, before the step: where the body moves from.
  void BeforeStep(const Transform& body);
  // The frame hook, after the frame's steps: where the body is drawn in this frame, and the carried
  // children with it.
  void Frame(const Transform& body, const TimeState& time);

  Vec3 position() const { return position_; }
  Quat rotation() const { return rotation_; }

 private:
  struct Carried {
    Ref<GameObject> child;
    Vec3 restPosition;
    Quat restRotation;
  };

  std::vector<Carried> carried_;
  Vec3 fromPosition_{0};
  Quat fromRotation_{1, 0, 0, 0};
  Vec3 position_{0};
  Quat rotation_{1, 0, 0, 0};
  float sinceStep_ = 0;  // game time since the last step
  int steps_ = 0;        // steps since the last frame
};

}  // namespace ih
