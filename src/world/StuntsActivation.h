// Stunt triggers of the showcase course, by the name of what touches them: a "front wheel" switches on the
// animation of `previous` half a second later, "wood" falls and is cleared away a second later, "Wind"
// starts lifting that object a little every frame, and anything on layer 8 switches on the animation of
// `next`. Entering a "Wind" trigger lifts this object's parent by one unit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class StuntsActivation : public ih::Component {
 public:
  ih::Ref<ih::GameObject> col;  // the "Wind" object of the latest such contact
  ih::Ref<ih::GameObject> previous;
  ih::Ref<ih::GameObject> next;
  bool uplift = false;

  static constexpr float kLiftPerFrame = 0.01f;  // units
  static constexpr int kNextLayer = 8;

  static void Describe(ih::TypeBuilder<StuntsActivation>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Update() override;
  void OnContactBegin(const ih::Contact& contact) override;
  void OnTriggerEnter(ih::GameObject& other) override;

  void PostRotate();
};

}  // namespace game
