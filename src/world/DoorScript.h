// The demonstration's door: "Motion" (a message by name) starts its opening animation, and that animation
// calls StartDemonstration when the door stands open.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class DoorScript : public ih::Component {
 public:
  static void Describe(ih::TypeBuilder<DoorScript>& t);

  void Motion();
  void StartDemonstration();
};

}  // namespace game
