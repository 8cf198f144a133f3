/*
 * Turns Bullet's contact manifolds into reports for collider pairs that begin to touch. Collect
 * gathers contact points as touches, sorts them by pair key and looks each pair up among the
 * sorted keys kept from the previous step. A new pair gets a report for each side that listens,
 * with its points copied out of Bullet. Deliver then sends the reports and empties both report
 * buffers; Collect only adds to them, so undelivered reports pile up.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace ih {

namespace {

// A new pair counts as touching once its shapes are this close; a touching pair stays so while Bullet keeps
// any contact point for it, which spares resting bodies from flickering in and out of contact.
constexpr float kTouchDistance = 0.001f;

// The smaller number goes into the high half, so the order of the two does not matter: 7 and 3
// give the same key as 3 and 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// A manifold between two compounds can hold points of several collider pairs; the point's child
// indices tell which pair it belongs to.
bool PointBelongs(const BodyPart& partA, const BodyPart& partB, const btManifoldPoint& p, const Collider* a,
                  const Collider* b) {
  return partA.ColliderAt(p.m_index0) == a && partB.ColliderAt(p.m_index1) == b;
}

}  // namespace

ContactTracker::ContactTracker() {
  touches_.reserve(kStartingRoom);
  touching_.reserve(kStartingRoom);
  next_.reserve(kStartingRoom);
  reports_.reserve(kStartingRoom);
  points_.reserve(kStartingRoom * 4);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const BodyPart* partA = BodyPart::Of(m.getBody0());
    const BodyPart* partB = BodyPart::Of(m.getBody1());
    if (!partA || !partB) continue;
    for (int j = 0; j < m.getNumContacts(); ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      Collider* a = partA->ColliderAt(p.m_index0);
      Collider* b = partB->ColliderAt(p.m_index1);
      if (a && b) AddTouch(m, a, b, p.getDistance());
    }
  }
  // Sorting puts one pair's touches side by side even when they come from different manifolds, and
  // makes the keys pushed to next_ ascending, as the binary search needs on the next step.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

  next_.clear();
  for (size_t i = 0; i < touches_.size();) {
    size_t end = i;
    float nearest = touches_[i].distance;
    while (end < touches_.size() && touches_[end].key == touches_[i].key)
      nearest = std::min(nearest, touches_[end++].distance);
    const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), touches_[i].key);
    // A new pair with a gap of 0.005 is not recorded and is tried again next step; a pair already
    // touching stays recorded at that same gap.
    if (wasTouching || nearest <= kTouchDistance) {
      next_.push_back(touches_[i].key);
      if (!wasTouching) Prepare(touches_.data() + i, touches_.data() + end);
    }
    i = end;
  }
  // A pair with no contact point left is missing from next_ and so is forgotten here. Swapping
  // keeps the capacity of both buffers.
  touching_.swap(next_);
}

void ContactTracker::AddTouch(const btPersistentManifold& manifold, Collider* a, Collider* b,
                              float distance) {
  const uint64_t key = PairKey(a->id_, b->id_);
  // Consecutive points of one pair in a manifold share one touch that keeps the smallest distance:
  // 0.004 and then -0.002 leave -0.002.
  if (!touches_.empty() && touches_.back().manifold == &manifold && touches_.back().key == key) {
    touches_.back().distance = std::min(touches_.back().distance, distance);
    return;
  }
  touches_.push_back({key, &manifold, a, b, distance});
}

void ContactTracker::Prepare(const Touch* first, const Touch* end) {
  Collider* a = first->a;
  Collider* b = first->b;
  const bool trigger = a->isTrigger() || b->isTrigger();
  const PhysicsBody& bodyA = *a->body_;
  const PhysicsBody& bodyB = *b->body_;
  GameObject& objectA = bodyA.owner;
  GameObject& objectB = bodyB.owner;
  const uint32_t hook = trigger ? kHookTrigger : kHookContact;

  const auto add = [&](GameObject& receiver, GameObject& other, const Collider* self, Vec3 relativeVelocity) {
    if (!(receiver.hooks() & hook)) return;
    Report r;
    r.receiver = &receiver;
    r.other = &other;
    r.trigger = trigger;
    if (!trigger) {
      // Stored as an index, because a pointer into points_ would dangle when a later report makes
      // the vector grow.
      r.firstPoint = static_cast<uint32_t>(points_.size());
      r.pointCount = AddPoints(first, end, self);
      r.relativeVelocity = relativeVelocity;
    }
    reports_.push_back(r);
  };
  // Velocity of the other as seen from the receiver: falling at y -5 onto a still floor, the
  // receiver gets +5 and the floor gets -5.
  add(objectA, objectB, a, bodyB.velocityBeforeStep - bodyA.velocityBeforeStep);
  add(objectB, objectA, b, bodyA.velocityBeforeStep - bodyB.velocityBeforeStep);
}

uint32_t ContactTracker::AddPoints(const Touch* first, const Touch* end, const Collider* receiver) {
  uint32_t count = 0;
  for (const Touch* t = first; t != end; ++t) {
    const BodyPart& partA = *BodyPart::Of(t->manifold->getBody0());
    const BodyPart& partB = *BodyPart::Of(t->manifold->getBody1());
    // Bullet's normal points from the second body to the first; reports point it at the receiver, and give
    // the point on the other's surface, where the receiver struck it.
    const bool receiverFirst = t->a == receiver;
    for (int j = 0; j < t->manifold->getNumContacts(); ++j) {
      const btManifoldPoint& p = t->manifold->getContactPoint(j);
      if (!PointBelongs(partA, partB, p, t->a, t->b)) continue;
      const Vec3 point = FromBullet(receiverFirst ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
      points_.push_back({point, FromBullet(p.m_normalWorldOnB) * (receiverFirst ? 1.0f : -1.0f)});
      ++count;
    }
  }
  return count;
}

void ContactTracker::Deliver() {
  for (size_t i = 0; i < reports_.size(); ++i) {
    const Report& r = reports_[i];
    GameObject* receiver = r.receiver.get();
    GameObject* other = r.other.get();
    // A handler called earlier in this loop may have destroyed one of the two objects; such a
    // report is dropped.
    if (!receiver || !other) continue;
    if (r.trigger) {
      receiver->SendTriggerEnter(*other);
    } else {
      Contact contact;
      contact.other = other;
      // Points straight into points_, which is emptied after the loop, so a handler that needs the
      // points later must copy them.
      contact.points = {points_.data() + r.firstPoint, r.pointCount};
      contact.relativeVelocity = r.relativeVelocity;
      receiver->SendContact(contact);
    }
  }
  reports_.clear();
  points_.clear();
}

// The number may sit in either half of a key, so both are compared. Erasing keeps the remaining
// keys in order, which the binary search in Collect relies on.
void ContactTracker::Forget(uint32_t colliderId) {
  std::erase_if(touching_, [colliderId](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == colliderId || static_cast<uint32_t>(key) == colliderId;
  });
}

}  // namespace ih
