#include "platform/kit/EnemyRagdoll.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace ih {
namespace {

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
    part.AddComponent<BoxCollider>();
  }
  return true;
}

float PartMass(const Transform& part) {
  const Vec3 s = glm::abs(part.lossyScale());
  return std::clamp(s.x * s.y * s.z * 8.0f, 0.3f, 6.0f);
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

}  // namespace ih
