// The in-level health and stamina bars: each frame they move a share of the way (frame time × 10, at most
// all of it) towards the active character's current values.
#pragma once

#include "platform/core/Component.h"

namespace ih {
class Image;
}

namespace game {

class HUD : public ih::Component {
 public:
  ih::Ref<ih::Image> healthBar;   // fill 0..1
  ih::Ref<ih::Image> staminaBar;  // fill 0..1

  void Fields(ih::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game
