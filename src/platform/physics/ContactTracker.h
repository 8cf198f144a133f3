// Finds, after each physics step, the collider pairs that began to touch, and sends their contact or trigger
// reports to the objects of both bodies. Touching pairs are remembered between steps, so each begin is
// reported once however long the touch lasts. Reuses its buffers: no allocation in a steady scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class btDispatcher;
class btPersistentManifold;

namespace ih {

class Collider;
class GameObject;

class ContactTracker {
 public:
  // Room for this many touching pairs is made at once, so a scene where a few bodies come and go never
  // grows the buffers in its frames.
  static constexpr size_t kStartingRoom = 64;
  ContactTracker();

  // Reads the touching pairs from the dispatcher's contact manifolds and prepares the reports of new ones.
  void Collect(btDispatcher& dispatcher);
  // Sends the prepared reports. Handlers may change the world freely: nothing of Bullet's is read here.
  void Deliver();
  // Drops the pairs of a collider that leaves the world, so whatever later gets its number starts afresh.
  void Forget(uint32_t colliderId);

 private:
  struct Touch {
    uint64_t key;
    const btPersistentManifold* manifold;
    Collider* a;  // the collider on the manifold's first body
    Collider* b;
    float distance;  // nearest point of this manifold for the pair
  };
  struct Report {
    Ref<GameObject> receiver;
    Ref<GameObject> other;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    Vec3 relativeVelocity{0};
    bool trigger = false;
  };

  void AddTouch(const btPersistentManifold& manifold, Collider* a, Collider* b, float distance);
  void Prepare(const Touch* first, const Touch* end);
  uint32_t AddPoints(const Touch* first, const Touch* end, const Collider* receiver);

  std::vector<Touch> touches_;
  std::vector<uint64_t> touching_;  // sorted keys of the pairs touching after the last step
  std::vector<uint64_t> next_;
  std::vector<Report> reports_;
  std::vector<ContactPoint> points_;
};

}  // namespace ih
