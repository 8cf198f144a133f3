// Shows or hides an object from a control's binding (closing an overlay or a message panel).
// Without a target it switches its own object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class ActiveSwitch : public ih::Component {
 public:
  ih::Ref<ih::GameObject> target;

  static void Describe(ih::TypeBuilder<ActiveSwitch>& t) { t.Op<&ActiveSwitch::SetActive>("SetActive"); }
  void Fields(ih::FieldVisitor& v) override { v("target", target); }

  void SetActive(bool active) { (target ? *target : gameObject()).SetActive(active); }
};

}  // namespace game
