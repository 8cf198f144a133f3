// What the physics queries take and give back: layers and masks, the treatment of trigger shapes, and the
// hit record of ray and sphere casts.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ih {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline constexpr int kLayerCount = 32;
// Objects on this layer are skipped by casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
// A cast of this length has no limit.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Mask bit of a layer; layers outside 0..31 count as layer 0.
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 1u;
}

// Whether a query sees trigger shapes: as the world's queriesHitTriggers setting says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};      // surface normal at the point, facing the cast
  float distance = 0;  // along the cast from its origin (for a sphere cast: how far the sphere travelled)
  Ref<Collider> collider;

  // The object of the collider that was hit, its transform and the rigid body it belongs to; null when the
  // collider has gone.
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace ih
