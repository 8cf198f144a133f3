// Asks for the interstitial of scene slot `argu` once, when its screen starts: the loading screen's ad,
// a screen without buttons to carry one. Like the interstitial buttons it asks only while the device was
// online when the configuration was read.
#pragma once

#include "platform/core/Component.h"

namespace game {

class AdOnStart : public ih::Component {
 public:
  int argu = 4;

  void Fields(ih::FieldVisitor& v) override { v("argu", argu); }
  void Start() override;
};

}  // namespace game
