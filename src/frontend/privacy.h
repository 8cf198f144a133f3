// The privacy notice: shown on every start until the player agrees once (stored "Policy" 2).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class privacy : public ih::Component {
 public:
  static constexpr int kAgreed = 2;

  ih::Ref<ih::GameObject> priv_Policy;  // the notice panel
  ih::Ref<ih::GameObject> policyLink;  // optional: the link to the policy, hidden when its address is not set

  static void Describe(ih::TypeBuilder<privacy>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  void Agree();
  // Opens the privacy policy page (GameLinks.h).
  void link();
  void Exit();
};

}  // namespace game
