/*
 * Drives the creature in fixed steps: FixedUpdate reads the body's velocity, lets the current
 * state set the forward part, lets the ground and obstacle checks adjust the rest, and writes it
 * back once. Trigger entries switch the state, and routines do what takes longer, such as
 * centring, turning the camera and blowing up a caught dummy. `Attack` links the two sides:
 * StartAttack sets it and BlowUpDummy clears it, so a bite is not started again in between.
 */
#include "world/TyrannosaurusController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/DummyController.h"
#include "world/SceneControllerScript.h"

namespace game {

using namespace ih;

namespace {

// How far the obstacle check looks ahead: well past the farthest distance it acts on (a wall's 35); an
// unlimited sweep would measure near objects too coarsely for the 2.2 of a dangerous dummy.
constexpr float kObstacleCastLength = 250;

// Looked up anew on each call; the callers check for null, so a scene without such a camera just
// skips the turning.
GameObject* MainCamera() {
  return RT().FindWithTag("MainCamera");
}

}  // namespace

std::span<const EnumName> EnumNames(State) {
  static const EnumName kNames[] = {{"Acceleration", 0}, {"Deceleration", 1}, {"Steal", 2}, {"Dead", 3}};
  return kNames;
}

void TyrannosaurusController::Fields(FieldVisitor& v) {
  v("speedFactor", speedFactor);
  v("HorzFactor", HorzFactor);
  v("jumpForce", jumpForce);
  v("isRun", isRun);
  v("m_GroundCheckDistance", m_GroundCheckDistance);
  v("m_ObstacleCheckDistance", m_ObstacleCheckDistance);
  v("m_DummyCheckDistance", m_DummyCheckDistance);
  v("m_DummyAttackDistance", m_DummyAttackDistance);
  v("m_DangerousDummyAttackDistance", m_DangerousDummyAttackDistance);
  v("m_WallCheckDistance", m_WallCheckDistance);
  v("curState", curState);
}

void TyrannosaurusController::Start() {
  HorzFloat = Animator::StringToHash("Horz");
  VertFloat = Animator::StringToHash("Vert");
  m_SceneController = SceneControllerScript::Find();
  m_Animator = gameObject().GetComponent<Animator>();
  body_ = gameObject().GetComponent<Rigidbody>();
  if (!m_Animator || !body_)
    Log("TyrannosaurusController on '" + gameObject().name() +
        "' needs an Animator and a Rigidbody; it stays put");
}

GameObject* TyrannosaurusController::Search(GameObject* target, std::string_view name) {
  if (!target) return nullptr;
  if (target->name() == name) return target;
  for (Transform* child : target->transform().children())
    if (GameObject* found = Search(&child->gameObject(), name)) return found;
  return nullptr;
}

void TyrannosaurusController::FixedUpdate() {
  // Without a scene controller, or while its camera still moves around, the creature is not driven
  // at all.
  if (!m_SceneController || m_SceneController->currentSceneState == SceneState::CameraMoveAround) return;
  if (!m_Animator || !body_) return;
  Animator& animator = *m_Animator;
  const float dt = Time().deltaTime;
  // Starting from the body's own velocity keeps the parts that no branch below touches, such as
  // the fall under gravity.
  m_Velocity = body_->velocity();

  const float vert = animator.GetFloat(VertFloat);
  switch (curState) {
    case State::Acceleration: {
      // Drive grows by 1 per second up to the cap. With speedFactor 4, walking ends at 0.5 * 4 = 2
      // units per second and running at 1 * 4 * 2 = 8.
      const float drive = std::min(vert + dt, isRun ? 1.0f : 0.5f);
      animator.SetFloat(VertFloat, drive);
      m_Velocity.z = drive * speedFactor * (isRun ? 2.0f : 1.0f);
      break;
    }
    case State::Deceleration: {
      // The doubling for running does not apply here, so a full run drops from 8 to about 4 at
      // once and then eases to 2, as drive takes two seconds to sink from 1 to 0.5.
      const float drive = std::max(vert - 0.25f * dt, 0.5f);
      animator.SetFloat(VertFloat, drive);
      m_Velocity.z = drive * speedFactor;
      break;
    }
    case State::Steal:
      m_Velocity.z = speedFactor * 0.25f;
      break;
    case State::Dead:
      // The speed is 0 until BlowUpDummy sets it, so the camera starts circling only when the
      // creature goes down.
      TurnCameraAround(m_CameraSpeedRotation * dt);
      break;
  }
  // The ground check must come first: the obstacle check allows a jump only when `isJump` is
  // false.
  CheckGroundStatus();
  CheckObstacleStatus(dt);
  body_->SetVelocity(m_Velocity);
}

// The pivot lies 2 units along world +Z from the creature's position, whichever way it faces.
void TyrannosaurusController::TurnCameraAround(float degrees) {
  if (GameObject* camera = MainCamera())
    camera->transform().RotateAround(transform().position() + Vec3(0, 0, 2), kUp, degrees);
}

void TyrannosaurusController::CheckGroundStatus() {
  // With the default 0.05 the ray starts 0.0495 above the creature's position and reaches 0.0005
  // below it, so even a small gap counts as being in the air.
  const Vec3 origin = transform().position() + kUp * (m_GroundCheckDistance * 0.99f);
  isJump = !Physics::Raycast(origin, -kUp, m_GroundCheckDistance, kAllLayers);
  m_Animator->SetBool("isJump", isJump);
}

// Brings the steering value back to 0 at 1 per second; the clamps stop it from crossing over. At
// 0.01 with a step of 0.02 it ends on 0, not on -0.01.
void TyrannosaurusController::TurnOff(float dt) {
  Animator& animator = *m_Animator;
  const float horz = animator.GetFloat(HorzFloat);
  if (horz > 0)
    animator.SetFloat(HorzFloat, std::max(horz - dt, 0.0f));
  else if (horz < 0)
    animator.SetFloat(HorzFloat, std::min(horz + dt, 0.0f));
}

// Acts on the one object the sweep reports, chosen by tag. When nothing is hit, steering and
// velocity stay as they are.
void TyrannosaurusController::CheckObstacleStatus(float dt) {
  RaycastHit hit;
  const Vec3 origin = transform().position() + kUp * 0.5f;
  if (!Physics::SphereCast(origin, 0.3f, transform().forward(), hit, kObstacleCastLength, kAllLayers)) return;
  GameObject* other = hit.gameObject();
  if (!other) return;
  const float d = hit.distance;
  Animator& animator = *m_Animator;
  if (other->CompareTag("Construction")) {
    if (d < m_ObstacleCheckDistance && !isJump) m_Velocity.y = jumpForce;
  } else if (other->CompareTag("Dummy")) {
    // Run is called again on each step while the dummy is in range. The attack distance lies
    // inside this range by default, so at 3 units both branches apply.
    if (d < m_DummyCheckDistance)
      if (DummyController* dummy = other->GetComponent<DummyController>()) dummy->Run();
    if (d < m_DummyAttackDistance && !Attack) StartAttack();
  } else if (other->CompareTag("DangerousDummy")) {
    if (d < m_DangerousDummyAttackDistance && !Attack) StartAttack();
  } else if (other->CompareTag("Wall")) {
    if (d >= m_WallCheckDistance) {
      TurnOff(dt);
      return;
    }
    const float horz = animator.GetFloat(HorzFloat);
    // The sign of the wall's x tells its side: a wall at x <= 0 pushes the creature toward +X,
    // others toward -X. The sideways speed builds up over the steps because it is added to the
    // body's current velocity.
    if (other->transform().position().x <= 0) {
      animator.SetFloat(HorzFloat, std::min(horz + dt, 1.0f));
      m_Velocity.x += dt * HorzFactor;
    } else {
      animator.SetFloat(HorzFloat, std::max(horz - dt, -1.0f));
      m_Velocity.x -= dt * HorzFactor;
    }
  } else if (other->CompareTag("checkPoint")) {
    TurnOff(dt);
  }
}

void TyrannosaurusController::StartAttack() {
  m_Animator->SetTrigger("Attack");
  Attack = true;
  if (AudioSource* voice = gameObject().GetComponent<AudioSource>()) voice->Play();  // it roars as it bites
}

// `isRun` matters only in the Acceleration state, so the run checkpoint has no effect on the speed
// in other states.
void TyrannosaurusController::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("checkPoint")) {
    if (other.name() == "CheckPoint_Run") {
      isRun = true;
    } else if (other.name() == "CheckPoint_Walk") {
      curState = State::Deceleration;
      StartRoutine(CenteredOnX());
    } else if (other.name() == "CheckPoint_Steal") {
      curState = State::Steal;
      if (m_Animator) m_Animator->SetBool("isSteal", true);
      StartRoutine(RotateCamera());
    }
  } else if (other.CompareTag("Dummy")) {
    Catch(other);
  } else if (other.CompareTag("DangerousDummy")) {
    // Set before Catch so that BlowUpDummy, when its wait ends, finds the Dead state and plays the
    // death as well.
    curState = State::Dead;
    if (m_Animator) m_Animator->SetFloat(VertFloat, 0);
    Log("The creature caught a dangerous dummy");
    Catch(other);
    if (m_Animator) m_Animator->SetBool("isSteal", false);
  }
}

// `head` is null when no descendant is named "head", and is passed on as it is.
void TyrannosaurusController::Catch(GameObject& dummy) {
  GameObject* head = Search(&gameObject(), "head");
  if (DummyController* caught = dummy.GetComponent<DummyController>()) caught->IsCaught(head);
  StartRoutine(BlowUpDummy());
}

void TyrannosaurusController::OnContactBegin(const Contact& contact) {
  GameObject* other = contact.other;
  if (!other || !(other->CompareTag("Construction") || other->CompareTag("Wall"))) return;
  // With its collider off, the obstacle no longer blocks the creature after the first touch.
  if (Collider* collider = other->GetComponent<Collider>()) collider->SetEnabled(false);
}

Routine TyrannosaurusController::BlowUpDummy() {
  co_await Wait(1.11f);
  // The dummy is searched for after the wait, by the exact object name "Dummy" and not by tag. One
  // that is gone by then is passed over, and `Attack` is still released.
  if (GameObject* found = Search(&gameObject(), "Dummy"))
    if (DummyController* dummy = found->GetComponent<DummyController>()) dummy->BlowUp();
  Attack = false;
  if (curState == State::Dead) {
    if (m_Animator) m_Animator->SetBool("isDie", true);
    m_CameraSpeedRotation = -6;
    Log("The creature is down");
  }
}

Routine TyrannosaurusController::CenteredOnX() {
  while (transform().position().x != 0) {
    Vec3 position = transform().position();
    // The cap makes x land on exactly 0, which the loop's test for inequality needs in order to
    // end. From -0.3 this takes about three seconds.
    position.x = std::min(position.x + 0.1f * Time().deltaTime, 0.0f);
    transform().SetPosition(position);
    co_await NextFrame();
  }
}

// Turns at 6 degrees per second until the camera's yaw reaches 330: from 270 that takes about ten
// seconds, and a camera already at 330 or more is not turned.
Routine TyrannosaurusController::RotateCamera() {
  for (;;) {
    GameObject* camera = MainCamera();
    if (!camera || camera->transform().eulerAngles().y >= 330) break;
    TurnCameraAround(6 * Time().deltaTime);
    co_await NextFrame();
  }
}

}  // namespace game
