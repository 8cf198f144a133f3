// Timings of a group of traffic lights, for scenes that show them; the game itself reads none of them.
#pragma once

#include "platform/core/Component.h"

namespace game {

class TSTrafficLightGroupManager : public ih::Component {
 public:
  float greenLightTime = 25;  // seconds
  float yellowLightTime = 5;  // seconds

  void Fields(ih::FieldVisitor& v) override {
    v("greenLightTime", greenLightTime);
    v("yellowLightTime", yellowLightTime);
  }
};

}  // namespace game
