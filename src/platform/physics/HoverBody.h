// Hover springs under a rigid body, as a car's springs without the wheels: from each point a ray goes down
// the body's own down axis, and where it meets something within `length` a spring and damper push the
// body up at that point. The body floats at the height where the springs carry its weight, follows the
// slope it rides on and settles after a drop as the damping says. Triggers are not stood on.
//
// The points sit inside the body's own collider, which the rays therefore skip. Stiffness and damping
// are given per unit of mass, so the same values carry a light body and a heavy one at the same height:
// all springs compressed by c and closing at speed s lift the body by stiffness × c + damping × s
// (metres per second squared).
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ih {

class PhysicsWorld;
class Rigidbody;

// One spring as the last physics step left it.
struct HoverSpring {
  bool grounded = false;
  float distance = 0;     // from the spring's point to the surface under it
  float compression = 0;  // length - distance while grounded
  Vec3 point{0};          // on the surface
  Vec3 normal{0, 1, 0};   // of the surface
};

class HoverBody final : public Component {
 public:
  std::vector<Vec3> points;  // where the springs sit, in the object's space
  float length = 1;          // of each spring, from its point down the body's down axis
  float stiffness = 60;      // per second squared, per metre of compression
  float damping = 8;         // per second

  // The springs in the order of `points`.
  std::span<const HoverSpring> springs() const { return springs_; }
  int groundedCount() const { return groundedCount_; }
  bool grounded() const { return groundedCount_ > 0; }
  // Mean normal of the surfaces the springs stand on; straight up when none does.
  Vec3 groundNormal() const { return groundNormal_; }
  // Mean point of those surfaces; the body's position when none.
  Vec3 groundPoint() const { return groundPoint_; }

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Lift(Rigidbody& body, PhysicsWorld& world);
  void Clear();

  Ref<Rigidbody> body_;
  PhysicsWorld* world_ = nullptr;
  std::vector<HoverSpring> springs_;
  int groundedCount_ = 0;
  Vec3 groundNormal_{0, 1, 0};
  Vec3 groundPoint_{0};
};

}  // namespace ih
