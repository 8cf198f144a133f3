// On-screen controls for a player on a touch screen: the canvas on this object is drawn and works only
// from a touch until the next keyboard, mouse or gamepad input, and never while one of `hiddenUnder`
// (panels that take the player's attention) is shown.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ih {

class TouchOnly final : public Component {
 public:
  std::vector<Ref<GameObject>> hiddenUnder;

  void Fields(FieldVisitor& v) override { v("hiddenUnder", hiddenUnder); }
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace ih
