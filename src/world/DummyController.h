// A dummy of the creature demonstration: walks (or stands), runs when the creature comes near, is caught
// into the creature's head and blown up there. Its animation parameter "Forward" is its gait (0.5 walks,
// 1 runs); the dummy moves forward at that share of `runSpeed`.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Animator;
class Light;
}  // namespace ih

namespace game {

class SceneControllerScript;

enum class DummyState : int32_t { Idle = 0, Walk = 1, Run = 2 };
std::span<const ih::EnumName> EnumNames(DummyState);

class DummyController : public ih::Component {
 public:
  ih::Ref<SceneControllerScript> m_SceneController;  // found before the first frame
  int ForwardFloat = 0;                              // id of the animation float "Forward"
  ih::Ref<ih::Light> m_Light;
  bool canWalk = false;
  ih::Ref<ih::GameObject> explosion;  // inactive until the dummy blows up
  ih::Ref<ih::GameObject> m_Parent;   // the head the dummy was caught into
  DummyState state = DummyState::Idle;
  float runSpeed = 6;  // units per second at "Forward" 1

  static void Describe(ih::TypeBuilder<DummyController>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void Run();
  void IsCaught(ih::GameObject* newParent);
  void BlowUp();

  static constexpr ih::Vec3 kHeldPosition{0.0075f, 0.011f, -0.0028f};

 private:
  ih::Ref<ih::Animator> animator_;
};

}  // namespace game
