// The one way game code reports a scene reference that the scene left empty: a single log line naming the
// component's type, its object and the field, and what is skipped for want of it, e.g.
//   MyGameManager on 'GameManager': FadePanel is not set; skipped
// Use Need() where a step cannot do without the reference; references the scene may leave out on purpose
// (optional labels, buttons to hide) are simply tested.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ih {

// Logs that `field` of `owner` is not set; `skipped` says what does not happen because of it.
void LogMissing(const Component& owner, std::string_view field, std::string_view skipped = "skipped");

// The referenced object, or null after LogMissing.
template <class T>
T* Need(const Ref<T>& ref, const Component& owner, std::string_view field,
        std::string_view skipped = "skipped") {
  T* target = ref.get();
  if (!target) LogMissing(owner, field, skipped);
  return target;
}

// Shows or hides the referenced object; a missing one is reported.
inline void SetActive(const Ref<GameObject>& ref, bool on, const Component& owner, std::string_view field) {
  if (GameObject* object = Need(ref, owner, field)) object->SetActive(on);
}

}  // namespace ih
