/*
 * Keeps a body's settings and velocities in its own members and copies them to a Bullet body
 * whenever one is taking part in the simulation. Setters check their input, store it, then either
 * write to Bullet directly or go through Reapply, which reads back the live velocities before
 * ApplySettings writes everything. Velocity getters prefer Bullet's value and fall back on the
 * stored one. Access to the live body goes through Simulated, which may first make the world flush
 * its queue, so even a getter can trigger building. Moves are only recorded while the body is
 * simulated.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ih {

namespace {
// Messages logged once per body.
enum : uint8_t { kReportedValue = 1, kReportedMass = 2, kReportedNoCollider = 4, kReportedDrag = 8 };
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(gameObject())) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  // The visitor gets the members themselves, so a value it writes skips the setters' checks and
  // does not reach Bullet until ApplySettings runs. That is why ApplySettings tests the mass
  // again.
  v("mass", mass_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("useGravity", useGravity_);
  v("isKinematic", isKinematic_);
  v("freezeRotationX", freezeRotation_[0]);
  v("freezeRotationY", freezeRotation_[1]);
  v("freezeRotationZ", freezeRotation_[2]);
}

btRigidBody* Rigidbody::Simulated() const {
  if (body_ && body_->queued) world_->Flush();  // a body asked for before its first step is built now
  // A Bullet object can exist without being in the world; it counts as absent here, so callers use
  // the stored values instead.
  return body_ && body_->main.inWorld ? body_->main.object.get() : nullptr;
}

Vec3 Rigidbody::Unfrozen(Vec3 angular) const {
  for (int axis = 0; axis < 3; ++axis)
    if (freezeRotation_[axis]) angular[axis] = 0;
  return angular;
}

bool Rigidbody::inSimulation() const {
  return Simulated() != nullptr;
}

bool Rigidbody::CheckFinite(Vec3 v, const char* what) {
  if (IsFinite(v)) return true;
  ReportBadValue(what);
  return false;
}

void Rigidbody::ReportOnce(uint8_t kind, const std::string& text) {
  // Each kind is one bit: after a bad velocity reported_ is 1, and a bad mass then makes it 3.
  // Kinds are shared, so a bad force after a bad velocity is ignored without a second message, and
  // so is a bad angular drag after a bad drag.
  if (reported_ & kind) return;
  reported_ |= kind;
  Log("Rigidbody on '" + gameObject().name() + "'" + text);
}

void Rigidbody::ReportBadValue(const char* what) {
  ReportOnce(kReportedValue, std::string(": ") + what + " is not a finite number; ignored");
}

void Rigidbody::ReportNoCollider() {
  ReportOnce(kReportedNoCollider, " has no collider; it takes no part in physics");
}

void Rigidbody::Reapply() {
  // The live velocities must be read back first: ApplySettings writes the stored ones to the body,
  // and stale values would undo what gravity and contacts have done since.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  ApplySettings();
}

void Rigidbody::ApplySettings() {
  // Asks only for a Bullet object, not for one in the world, so settings can be applied before the
  // body is added. Unlike Simulated, this never flushes the queue.
  btRigidBody* body = body_ && body_->main.object ? body_->main.object.get() : nullptr;
  if (!body || isKinematic_) return;
  if (!std::isfinite(mass_) || mass_ <= 0) {
    ReportOnce(kReportedMass, ": mass must be a positive number; using 1");
    mass_ = 1;
  }
  // Inertia depends on both shape and mass, so it is computed anew with each mass; the world-space
  // tensor is then refreshed from it and the body's current orientation.
  btVector3 inertia(0, 0, 0);
  body->getCollisionShape()->calculateLocalInertia(mass_, inertia);
  body->setMassProps(mass_, inertia);
  body->updateInertiaTensor();
  // Bullet hands the world's gravity to bodies when they are added or when that gravity changes,
  // unless this flag is set. Zero gravity alone would be overwritten.
  if (useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBullet(world_->gravity()));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  body->setAngularFactor(
      btVector3(freezeRotation_[0] ? 0 : 1, freezeRotation_[1] ? 0 : 1, freezeRotation_[2] ? 0 : 1));
  body->setLinearVelocity(ToBullet(velocity_));
  // The angular factor blocks new turning about a frozen axis but does not remove spin already
  // there. With y frozen, a spin of (1, 2, 3) is therefore written as (1, 0, 3).
  body->setAngularVelocity(ToBullet(Unfrozen(angularVelocity_)));
  // A sleeping body is not simulated, so without waking it new gravity or velocity would have no
  // visible effect.
  body->activate(true);
}

void Rigidbody::SetMass(float mass) {
  // NaN fails every comparison, so `mass <= 0` alone would let it through.
  if (!std::isfinite(mass) || mass <= 0) {
    ReportOnce(kReportedMass, ": mass must be a positive number; ignored");
    return;
  }
  mass_ = mass;
  Reapply();
}

void Rigidbody::SetDrag(float drag) {
  // Storing is enough: drag is not among the settings ApplySettings hands to Bullet. Zero is
  // accepted and means no damping.
  if (std::isfinite(drag) && drag >= 0)
    drag_ = drag;
  else
    ReportOnce(kReportedDrag, ": drag must be a number of at least 0; ignored");
}

void Rigidbody::SetAngularDrag(float drag) {
  if (std::isfinite(drag) && drag >= 0)
    angularDrag_ = drag;
  else
    ReportOnce(kReportedDrag, ": drag must be a number of at least 0; ignored");
}

void Rigidbody::SetUseGravity(bool use) {
  // Returning early keeps a repeated assignment from waking a sleeping body through Reapply.
  if (use == useGravity_) return;
  useGravity_ = use;
  Reapply();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Both velocities are cleared before the world is told of the change, so speed from the previous
  // mode is not left in the stored values.
  velocity_ = angularVelocity_ = Vec3(0);
  if (world_) world_->Changed(*this);
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  freezeRotation_[0] = x;
  freezeRotation_[1] = y;
  freezeRotation_[2] = z;
  Reapply();
}

Vec3 Rigidbody::velocity() const {
  const btRigidBody* body = Simulated();
  return body ? FromBullet(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!CheckFinite(velocity, "velocity")) return;
  // Stored before Simulated is called, because that call may build the queued body, which should
  // find the new value. A kinematic body keeps the value here but does not pass it to Bullet.
  velocity_ = velocity;
  if (btRigidBody* body = Simulated(); body && !isKinematic_) {
    body->setLinearVelocity(ToBullet(velocity));
    body->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = Simulated();
  return body ? FromBullet(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!CheckFinite(velocity, "angular velocity")) return;
  angularVelocity_ = Unfrozen(velocity);
  if (btRigidBody* body = Simulated(); body && !isKinematic_) {
    body->setAngularVelocity(ToBullet(angularVelocity_));
    body->activate(true);
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!CheckFinite(force, "force")) return;
  btRigidBody* body = Simulated();
  // Forces are not remembered: one given to a body outside the simulation, or to a kinematic one,
  // is dropped.
  if (!body || isKinematic_) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
      // acceleration 3 give force 6, which accelerates the body by 3 again.
      body->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + f);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!CheckFinite(force, "force") || !CheckFinite(position, "force position")) return;
  btRigidBody* body = Simulated();
  if (!body || isKinematic_) return;
  btVector3 f = ToBullet(force);
  // Bullet expects the lever arm from the centre of mass, in world axes, not the world point
  // itself.
  const btVector3 arm = ToBullet(position) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Acceleration:
      f *= mass_;
      [[fallthrough]];
    case ForceMode::Force:
      body->applyForce(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Scaled to an impulse so that the centre's speed changes by the given amount: mass 2 and a
      // change of 3 give impulse 6. The turning still depends on the arm and the inertia.
      f *= mass_;
      [[fallthrough]];
    case ForceMode::Impulse:
      body->applyImpulse(f, arm);
      break;
  }
  body->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 position) const {
  // Despite its name, Bullet's function takes an offset from the centre of mass in world axes.
  if (const btRigidBody* body = Simulated())
    return FromBullet(body->getVelocityInLocalPoint(ToBullet(position) - body->getCenterOfMassPosition()));
  // Without a Bullet body the transform's position serves as the pivot. A spin of (0, 1, 0) at
  // offset (1, 0, 0) adds (0, 0, -1).
  return velocity_ + glm::cross(angularVelocity_, position - transform().position());
}

Vec3 Rigidbody::position() const {
  return hasMovePosition_ ? movePosition_ : transform().position();
}

Quat Rigidbody::rotation() const {
  return hasMoveRotation_ ? moveRotation_ : transform().rotation();
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!CheckFinite(position, "move position")) return;
  // Outside the simulation no step will carry out the move, so the transform is placed at once.
  if (!inSimulation()) {
    transform().SetPosition(position);
    return;
  }
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  // A quaternion of almost no length has no direction to normalise; dividing by its length would
  // give huge or non-finite parts.
  if (!IsFinite(rotation) || glm::length(rotation) < 1e-6f) {
    ReportBadValue("move rotation");
    return;
  }
  rotation = glm::normalize(rotation);
  if (!inSimulation()) {
    transform().SetRotation(rotation);
    return;
  }
  // Position and rotation are pending separately, so either can be asked for alone. A second
  // request before the step replaces the first.
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}

}  // namespace ih
