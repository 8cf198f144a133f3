// Scene references as the level's components use them: a reference the scene left empty is logged, naming
// the component and the field, and the step that needs it is skipped.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

inline void LogMissing(std::string_view owner, std::string_view field) {
  ih::Log(std::string(owner) + ": " + std::string(field) + " is not set; skipped");
}

// The referenced object, or null (logged).
template <class T>
T* Need(const ih::Ref<T>& ref, std::string_view owner, std::string_view field) {
  T* target = ref.get();
  if (!target) LogMissing(owner, field);
  return target;
}

inline void SetActive(const ih::Ref<ih::GameObject>& ref, bool on, std::string_view owner,
                      std::string_view field) {
  if (ih::GameObject* obj = Need(ref, owner, field)) obj->SetActive(on);
}

}  // namespace game
