// Shows or hides an object from a control's binding (opening a dialog, closing an overlay or a message
// panel). Without a target it switches its own object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class ActiveSwitch : public Component {
 public:
  Ref<GameObject> target;

  static void Describe(TypeBuilder<ActiveSwitch>& t) { t.Op<&ActiveSwitch::SetActive>("SetActive"); }
  void Fields(FieldVisitor& v) override { v("target", target); }

  void SetActive(bool active) { (target ? *target : gameObject()).SetActive(active); }
};

}  // namespace ih
