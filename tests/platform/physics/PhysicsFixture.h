// A runtime with a physics world, physics types registered, and helpers that build bodies in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestRuntime.h"

namespace ih::test {

// Records the contact and trigger reports its object receives.
class ContactProbe : public Component {
 public:
  // One report, kept with its own copy of the points so that a test can read them after the steps
  // have run. The object is held as a plain pointer, which does not keep it alive.
  struct Seen {
    GameObject* other;
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity;
  };
  void OnContactBegin(const Contact& c) override {
    contacts.push_back({c.other, {c.points.begin(), c.points.end()}, c.relativeVelocity});
  }
  void OnTriggerEnter(GameObject& other) override { triggers.push_back(&other); }

  std::vector<Seen> contacts;
  std::vector<GameObject*> triggers;
};

// gtest builds a new fixture for each test, so no test sees another's objects or world settings.
// Helpers only build the scene; simulated time passes in Steps.
class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    RegisterPhysicsTypes();
    TypeRegistry::Global().Register<ContactProbe>("ContactProbe");
    world = &t->AddService(std::make_unique<PhysicsWorld>());
  }

  // The position is set after the parent and is in world space: under a parent at height 3, a
  // position of height 4 means an offset of 1.
  GameObject* Object(const char* name, Vec3 position, GameObject* parent = nullptr) {
    GameObject* obj = t->CreateObject(name, parent);
    obj->transform().SetPosition(position);
    return obj;
  }
  // A fixed box, by default a 20 x 1 x 20 ground whose top is at y = 0.
  GameObject* Ground(Vec3 center = {0, -0.5f, 0}, Vec3 size = {20, 1, 20}) {
    GameObject* obj = Object("Ground", center);
    obj->AddComponent<BoxCollider>()->SetSize(size);
    return obj;
  }
  // A fixed unit box.
  GameObject* FixedBox(const char* name, Vec3 position, int layer = 0) {
    GameObject* obj = Object(name, position);
    obj->SetLayer(layer);
    obj->AddComponent<BoxCollider>();
    return obj;
  }
  GameObject* DynamicBox(const char* name, Vec3 position, float mass = 1) {
    GameObject* obj = Object(name, position);
    obj->AddComponent<BoxCollider>();
    obj->AddComponent<Rigidbody>()->SetMass(mass);
    return obj;
  }
  GameObject* DynamicSphere(const char* name, Vec3 position, float radius = 0.5f) {
    GameObject* obj = Object(name, position);
    obj->AddComponent<SphereCollider>()->SetRadius(radius);
    obj->AddComponent<Rigidbody>();
    return obj;
  }
  // The object must have a Rigidbody, as the pointer is used without a check.
  static Rigidbody& Body(GameObject* obj) { return *obj->GetComponent<Rigidbody>(); }
  // Adds the probe on the first call and returns the same one afterwards. Call it before Steps,
  // since earlier reports are not recorded.
  static ContactProbe& Probe(GameObject* obj) {
    ContactProbe* p = obj->GetComponent<ContactProbe>();
    return p ? *p : *obj->AddComponent<ContactProbe>();
  }
  // Expected speeds and distances in the tests rest on this 0.02 s frame: 50 steps are one second.
  void Steps(int count) { t.Frames(count, 0.02f); }

  TestRuntime t;
  // Owned by the runtime through AddService; this pointer only gives access to it.
  PhysicsWorld* world = nullptr;
};

}  // namespace ih::test
