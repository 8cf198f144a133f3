// Slows the game to a quarter of its speed while a key is held, with the physics step shortened to match
// so motion stays smooth. While enabled it sets the time scale every frame, so it wins over any other
// change of the time scale in its scene; when it goes, normal speed returns.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class SlowMotion : public ih::Component {
 public:
  bool enableSloMo = true;
  std::string slowMotionKey = "q";  // a scene whose Q is taken (the mech strafes with it) names another key

  static constexpr float kSlowScale = 0.25f;
  static constexpr float kNormalPhysicsStep = 0.02f;  // seconds at normal speed

  void Fields(ih::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
