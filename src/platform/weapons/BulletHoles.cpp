/*
 * Turns a hit on a surface into a decal: Place asks Match for a group and hands the hit to that
 * group's pool. Groups are tried in list order, so the order decides between two that both fit.
 */
#include "platform/weapons/BulletHoles.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace ih {

SmartBulletHoleGroup* BulletHoles::Match(const GameObject& surface) {
  const MeshRenderer* renderer = surface.GetComponent<MeshRenderer>();
  const PhysicMaterial* physic = surface.GetComponent<PhysicMaterial>();
  SmartBulletHoleGroup* fallback = nullptr;
  for (SmartBulletHoleGroup& group : groups) {
    // A catch-all is only remembered here, so a specific group further down the list still wins
    // over it.
    if (group.catchesAll()) {
      if (!fallback) fallback = &group;
      continue;
    }
    if (!group.tag.empty() && surface.CompareTag(group.tag)) return &group;
    if (group.material && renderer && renderer->sharedMaterialName() == group.material.asset) return &group;
    if (group.physicMaterial && physic && physic->material == group.physicMaterial) return &group;
  }
  return fallback;
}

GameObject* BulletHoles::Place(GameObject& surface, Vec3 point, Vec3 normal) {
  SmartBulletHoleGroup* group = Match(surface);
  return group ? group->bulletHole.Place(point, normal, &surface) : nullptr;
}

}  // namespace ih
