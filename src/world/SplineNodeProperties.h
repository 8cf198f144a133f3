// Settings of one marker of a spline path: its name and how long the moving object waits there.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class SplineNodeProperties : public ih::Component {
 public:
  float BreakTime = 0;  // seconds
  std::string Name;

  void Fields(ih::FieldVisitor& v) override {
    v("BreakTime", BreakTime);
    v("Name", Name);
  }
};

}  // namespace game
