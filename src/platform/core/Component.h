// Base of every component. A component belongs to one game object; the runtime calls the hooks its type
// overrides, and its operations (registered per type) can be called by name.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Hooks.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ih {

class GameObject;
class Transform;
struct TypeInfo;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
};

// A contact report: the other object and where the two touched.
struct Contact {
  GameObject* other = nullptr;
  std::span<const ContactPoint> points;
  Vec3 relativeVelocity{0};
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Hooks; override the ones the type needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnOverlay() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnTriggerEnter(GameObject&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The field list (scene files, templates).
  virtual void Fields(FieldVisitor&) {}

  // Calls operation `op` of this component after `seconds` of game time.
  void Invoke(std::string_view op, float seconds);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;
  // Runs `routine` now up to its first wait, then on the runtime's schedule.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;  // its Start ran, or it has none: its frame hooks may run
  bool live_ = false;     // enabled on an active object: in its dispatch lists
  bool destroyed_ = false;
  // Position in each per-frame dispatch list; UINT32_MAX while not in it (every list, however many).
  static constexpr auto kInNoList = [] {
    std::array<uint32_t, static_cast<size_t>(FrameList::Count)> none{};
    none.fill(UINT32_MAX);
    return none;
  }();
  std::array<uint32_t, static_cast<size_t>(FrameList::Count)> listIndex_ = kInNoList;
};

}  // namespace ih
