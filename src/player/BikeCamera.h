// The hover-bike's chase camera: behind and above the bike, looking a little ahead of it. It swings round
// after the way the bike goes (its heading, turned towards its travel when it drifts or flies), rises and
// falls with it more slowly than the bike does, pulls back and widens its view with speed, and comes in
// front of a wall rather than behind it. It follows the bike as drawn between physics steps, so the
// picture stays smooth at any frame rate. A camera placed under its bike leaves it when it starts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class Camera;
class PhysicsWorld;
class Rigidbody;
}  // namespace ih

namespace game {

class BikeController;

class BikeCamera final : public ih::Component {
 public:
  ih::Ref<ih::GameObject> target;  // the bike
  float distance = 7;              // behind the bike
  float height = 2.9f;             // above it
  float lookHeight = 1.1f;         // the point looked at: above the bike ...
  float lookAhead = 5;             // ... and this far ahead of it
  float turnRate = 4;              // per second: how quickly the camera swings round after the bike
  float riseRate = 3;              // per second: how quickly it follows the bike up and down
  float speedPullBack = 1.8f;      // metres further back at top speed
  float speedFieldOfView = 10;     // degrees wider at top speed

  // The point the camera looks at this frame.
  ih::Vec3 lookPoint() const { return look_; }

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Find();
  void Follow(bool snap, float dt);

  ih::Ref<ih::GameObject> found_;  // the target bike_ and body_ were looked up on
  ih::Ref<BikeController> bike_;
  ih::Ref<ih::Rigidbody> body_;
  ih::Ref<ih::Camera> camera_;
  ih::PhysicsWorld* world_ = nullptr;
  float baseFieldOfView_ = 60;
  float yaw_ = 0;    // radians, the way the camera looks along the ground
  float baseY_ = 0;  // the bike's height, eased
  float reach_ = 0;  // distance kept, eased in front of walls
  bool placed_ = false;
  ih::Vec3 look_{0};
};

}  // namespace game
