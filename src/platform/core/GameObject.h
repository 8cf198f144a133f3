// A game object: name, tag, layer, active flag, a transform in the hierarchy and its components.
// Objects are made and removed by the runtime (CreateObject, Instantiate, Destroy, scene loads).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
  }
  // Layer changes of every object so far: whoever keeps layers (the physics broad phase) looks again
  // only when this has moved on.
  static uint64_t layerChanges() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating shows the object and its children (those active themselves) and wakes their components.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // Adds a component with its default field values; it wakes at once when the object is active.
  template <class T>
  T* AddComponent() {
    const TypeInfo* info = TypeRegistry::Global().Of<T>();
    if (!info) info = &TypeRegistry::Global().Register<T>(typeid(T).name());
    return static_cast<T*>(AddComponent(*info));
  }
  Component* AddComponent(const TypeInfo& type);
  Component* GetComponent(std::string_view typeName) const;
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Calls operation `op` on every component of this object that offers it; false when none does.
  bool SendMessage(std::string_view op, const Arg& arg = {});
  // Union of the hooks implemented by this object's components (contact and trigger reports check it).
  uint32_t hooks() const { return hooks_; }
  void SendContact(const Contact& contact);
  void SendTriggerEnter(GameObject& other);

  bool persistent() const { return persistent_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class Runtime;
  friend class Component;
  friend class Transform;
  friend class SceneLoader;
  void UpdateActiveInHierarchy(bool parentActive);

  Transform transform_{*this};  // first: a moving object's placement shares its first cache line
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the runtime brings the object to life
  bool alive_ = false;              // taken into the world (false while a scene is being built)
  bool persistent_ = false;
  bool destroyed_ = false;
  uint32_t hooks_ = 0;
  uint32_t worldIndex_ = UINT32_MAX;
  uint32_t tagId_ = UINT32_MAX;  // the runtime's interned tag while the object is in the world
  uint32_t tagSlot_ = 0;         // place in the runtime's list of objects with that tag
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Object* FindOnObject(GameObject& obj) {
  if constexpr (std::is_same_v<T, GameObject>)
    return &obj;
  else
    return obj.GetComponent<T>();
}

template <class T>
const char* RefTypeName() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "object";
  } else {
    const TypeInfo* info = TypeRegistry::Global().Of<T>();
    return info ? info->name.c_str() : "component";
  }
}

inline Transform& Component::transform() const {
  return owner_->transform();
}

}  // namespace ih
