// A rewarded-video button: beside a button, it turns each click into a request to the sequencer for the
// rewarded plan of its scene slot `argu`, online or not. Whoever grants the reward listens for the
// sequencer's completion event.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class Rewarded_ad : public ih::Component {
 public:
  int argu = 3;

  static void Describe(ih::TypeBuilder<Rewarded_ad>& t) {
    t.Op<&Rewarded_ad::OnButtonClick>("OnButtonClick");
  }
  void Fields(ih::FieldVisitor& v) override { v("argu", argu); }
  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick();

 private:
  uint32_t listener_ = 0;
};

}  // namespace game
