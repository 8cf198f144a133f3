// A rigid body: its object, with the colliders on it and below it, moves under gravity, forces and contacts;
// when kinematic it follows its transform and the moves asked of it, and pushes dynamic bodies it meets.
// Without a collider it takes no part in physics (logged once).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace ih {

class PhysicsBody;
class PhysicsWorld;

enum class ForceMode {
  Force,          // mass × length / s², spread over the next physics step
  Acceleration,   // length / s², over the next step, whatever the mass
  Impulse,        // mass × length / s, at once
  VelocityChange  // length / s, at once, whatever the mass
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // a value that is not positive and finite is logged and ignored
  // Share of the speed lost per second: each physics step divides the velocity by 1 + drag × step.
  // Negative or non-finite drags are logged and ignored.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by code; making it dynamic again lets it fall and be pushed. Either
  // switch starts the body from rest.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  // Locks turning about the world axes.
  bool freezeRotationX() const { return freezeRotation_[0]; }
  bool freezeRotationY() const { return freezeRotation_[1]; }
  bool freezeRotationZ() const { return freezeRotation_[2]; }
  void SetFreezeRotation(bool x, bool y, bool z);

  // World-space velocity. Setting it replaces all three components.
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second about the world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A force at a world point: it pushes the body and turns it about its centre of mass.
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  // World velocity of the body at a world point, its turning included.
  Vec3 GetPointVelocity(Vec3 position) const;

  // Placement of the body: the pending move's target if one was asked for this step, else the transform's.
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body at the next physics step. A kinematic body travels there with the matching velocity (and
  // so pushes what it meets); a dynamic one is placed there and keeps its velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // Whether the body is in the physics world now (enabled, with a collider and a finite placement).
  bool inSimulation() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;

  btRigidBody* Simulated() const;  // the Bullet body while it takes part, else null
  // Puts mass, gravity, rotation locks and the kept velocities onto a freshly built dynamic body.
  void ApplySettings();
  // The same for a body already moving: its current velocities are kept.
  void Reapply();
  bool CheckFinite(Vec3 v, const char* what);
  void ReportOnce(uint8_t kind, const std::string& text);
  void ReportBadValue(const char* what);
  void ReportNoCollider();
  Vec3 Unfrozen(Vec3 angular) const;  // without the turning about frozen axes

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_[3] = {false, false, false};

  // Kept while the body is out of the world, and carried over when it is built again.
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  Vec3 movePosition_{0};
  Quat moveRotation_{1, 0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  uint8_t reported_ = 0;  // messages already logged for this body
};

}  // namespace ih
