// The creature of the demonstration. Once the demonstration runs it drives forward along +Z on its own,
// jumps constructions, steers away from walls and back to the track's centre line, makes the dummies ahead
// run, catches those it touches into its head and blows each up 1.11 s later. Checkpoints switch it to
// running, slowing to the centre line, or a last slow stretch with the camera turning; catching a
// dangerous dummy kills it, and the camera then circles it. An audio source on it roars with each bite.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class Animator;
class Rigidbody;
}  // namespace ih

namespace game {

class SceneControllerScript;

enum class State : int32_t { Acceleration = 0, Deceleration = 1, Steal = 2, Dead = 3 };
std::span<const ih::EnumName> EnumNames(State);

class TyrannosaurusController : public ih::Component {
 public:
  int HorzFloat = 0;  // id of the animation float "Horz" (steering, -1..1)
  int VertFloat = 0;  // id of the animation float "Vert" (forward drive, 0..1)
  float speedFactor = 4;
  float HorzFactor = 6;
  float jumpForce = 7;
  bool isRun = false;
  bool isJump = false;
  bool Attack = false;
  float m_GroundCheckDistance = 0.05f;
  float m_ObstacleCheckDistance = 6;
  float m_DummyCheckDistance = 20;
  float m_DummyAttackDistance = 3.55f;
  float m_DangerousDummyAttackDistance = 2.2f;
  float m_WallCheckDistance = 35;
  float m_CameraSpeedRotation = 0;  // degrees per second around the dead creature
  ih::Ref<SceneControllerScript> m_SceneController;
  ih::Ref<ih::Animator> m_Animator;
  ih::Vec3 m_Velocity{0};
  State curState = State::Acceleration;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(ih::GameObject& other) override;
  void OnContactBegin(const ih::Contact& contact) override;

  // The first object named `name` among `target` and its descendants, depth first; null when absent.
  static ih::GameObject* Search(ih::GameObject* target, std::string_view name);

 private:
  void CheckGroundStatus();
  void CheckObstacleStatus(float dt);
  void TurnOff(float dt);
  void StartAttack();
  void Catch(ih::GameObject& dummy);
  void TurnCameraAround(float degrees);
  ih::Routine BlowUpDummy();
  ih::Routine CenteredOnX();
  ih::Routine RotateCamera();

  ih::Ref<ih::Rigidbody> body_;
};

}  // namespace game
