/*
 * Hands out copies of templates and takes them back by game time. Spawn searches copies_ for one
 * of the right kind that was put away, places and activates it, and instantiates a new one
 * otherwise. PutAwayDue deactivates the copies whose end time has come, which frees them for Spawn
 * again.
 */
#include "platform/core/TemplatePool.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace ih {

uint32_t TemplatePool::KindOf(const TemplateRef& templ, bool& known) {
  for (uint32_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].name == templ.name) {
      known = true;
      return i;
    }
  known = false;
  kinds_.push_back({templ.name, 0});
  return static_cast<uint32_t>(kinds_.size() - 1);
}

GameObject* TemplatePool::Spawn(const TemplateRef& templ, Vec3 position, Quat rotation) {
  if (!templ) return nullptr;
  bool known = false;
  const uint32_t kind = KindOf(templ, known);
  Runtime& rt = RT();
  const double now = rt.time().time;
  for (Copy& copy : copies_) {
    GameObject* object = copy.object.get();
    if (copy.inUse || copy.kind != kind || !object) continue;
    // Placed before it is activated, so whatever activation runs already sees the new placement.
    object->transform().SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    copy.inUse = true;
    copy.until = now + kinds_[kind].showFor;
    return object;
  }
  GameObject* object = rt.Instantiate(templ, position, rotation);
  if (!object) return nullptr;
  if (!known) kinds_[kind].showFor = std::max(0.0f, showFor_(*object));
  copies_.push_back({object, kind, now + kinds_[kind].showFor, true});
  return object;
}

void TemplatePool::PutAwayDue() {
  // Copies whose object is gone are dropped first, because the loop below uses copy.object without
  // testing it.
  std::erase_if(copies_, [](const Copy& copy) { return !copy.object; });
  const double now = RT().time().time;
  for (Copy& copy : copies_) {
    if (!copy.inUse || copy.until > now) continue;
    copy.inUse = false;
    copy.object->SetActive(false);
  }
}

}  // namespace ih
