/*
 * Breaks a model into physics pieces when its fighter falls. Collapse turns the place of the hit
 * into a push, LoosenParts gives each suitable mesh part a collider and a moving body with that
 * push, and KeepOffPlayer then changes which layers collide. The layer passed in ties the steps
 * together: the pieces are put on it, the ground ray leaves it out, and the collision rule is set
 * for it.
 */
#include "platform/kit/EnemyRagdoll.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace ih {
namespace {

// Compares names without regard to case. The size test must come first, because std::equal reads
// as many characters from `b` as `a` has. The casts matter too: std::tolower is undefined for
// negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Colliders for the primitives at their generated sizes (unit box and sphere, capsule and cylinder 2 high
// with radius 0.5); the object's scale sizes them as it sizes the mesh. A flat plane gets none.
bool AddFittedCollider(GameObject& part, std::string_view mesh) {
  if (SameName(mesh, "Plane") || SameName(mesh, "Quad")) return false;
  if (SameName(mesh, "Sphere")) {
    part.AddComponent<SphereCollider>();
  } else if (SameName(mesh, "Capsule")) {
    part.AddComponent<CapsuleCollider>();
  } else if (SameName(mesh, "Cylinder")) {
    part.AddComponent<BoxCollider>()->SetSize({1, 2, 1});
  } else {
    // A mesh name that matches none of the above, an empty one included, ends up here with a plain
    // box.
    part.AddComponent<BoxCollider>();
  }
  return true;
}

float PartMass(const Transform& part) {
  const Vec3 s = glm::abs(part.lossyScale());
  return std::clamp(s.x * s.y * s.z * 8.0f, 0.3f, 6.0f);
}

void KeepOffPlayer(const GameObject& fighter, int layer, const GameObject* player) {
  PhysicsWorld* world = RT().Service<PhysicsWorld>();
  // With the player on the pieces' own layer, the rule would stop the pieces from colliding with
  // one another.
  if (!world || !player || player->layer() == layer) return;
  const int playerLayer = player->layer();
  RaycastHit ground;
  const Vec3 from = fighter.transform().position() + kUp * 0.5f;
  // The ray starts 0.5 above the fighter and reaches 4.5 below it. Masking out `layer` keeps the
  // loosened pieces from being taken for the ground. If nothing is hit, the collision is still
  // switched off.
  if (world->Raycast(from, -kUp, ground, 5.0f, kAllLayers & ~LayerBit(layer), QueryTriggers::Ignore) &&
      ground.gameObject() && ground.gameObject()->layer() == playerLayer) {
    RT().LogOnce(
        "player on the ground layer",
        "EnemyAI: the player is on layer " + std::to_string(playerLayer) +
            " like the ground, so fallen fighters stay solid to it; give the player a layer of its own");
    return;
  }
  // This holds for the whole pair of layers, not just this fighter's pieces.
  world->IgnoreLayerCollision(layer, playerLayer, true);
}

}  // namespace

int LoosenParts(GameObject& root, int layer, Vec3 push, Random& random) {
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren<MeshRenderer>(renderers);
  int loosened = 0;
  for (MeshRenderer* renderer : renderers) {
    GameObject& part = renderer->gameObject();
    if (&part == &root) continue;
    if (Collider* own = part.GetComponent<Collider>())
      own->SetEnabled(true);  // a piece's own collider, switched off with the rest at death
    else if (!AddFittedCollider(part, renderer->mesh()))
      continue;
    // Moving parts is fine here because the list was gathered before the loop. A skipped flat part
    // keeps its parent, so it travels with the piece it hangs on.
    part.transform().SetParent(&root.transform(), true);
    part.SetLayer(layer);
    Rigidbody* body = part.GetComponent<Rigidbody>();
    if (!body) body = part.AddComponent<Rigidbody>();
    body->SetKinematic(false);
    body->SetMass(PartMass(part.transform()));
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);
    const Vec3 spread(random.Range(-0.6f, 0.6f), random.Range(0.0f, 0.6f), random.Range(-0.6f, 0.6f));
    body->SetVelocity(push + spread);
    body->SetAngularVelocity(
        {random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)});
    ++loosened;
  }
  return loosened;
}

void Collapse(GameObject& fighter, int layer, Vec3 hitFrom, const GameObject* player, Random& random) {
  Vec3 away = fighter.transform().position() - hitFrom;
  away.y = 0;
  // A hit from directly above or from the same spot leaves no ground direction, and normalizing
  // zero would give NaN; the push is then only upward. An offset of (3, 0, 4) becomes (0.6, 0,
  // 0.8) and a push of (0.84, 0.8, 1.12).
  away = glm::dot(away, away) > 1e-6f ? glm::normalize(away) : Vec3(0);
  LoosenParts(fighter, layer, away * 1.4f + kUp * 0.8f, random);
  KeepOffPlayer(fighter, layer, player);
}

}  // namespace ih
