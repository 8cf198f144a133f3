// The hooks a component type can implement. Each has its own dispatch list holding only the components
// whose type overrides it, so hooks a type leaves alone cost nothing.
#pragma once

#include <cstdint>

namespace ih {

enum Hook : uint32_t {
  kHookAwake = 1u << 0,
  kHookOnEnable = 1u << 1,
  kHookStart = 1u << 2,
  kHookUpdate = 1u << 3,
  kHookFixedUpdate = 1u << 4,
  kHookLateUpdate = 1u << 5,
  kHookOverlay = 1u << 6,
  kHookContact = 1u << 7,
  kHookTrigger = 1u << 8,
  kHookOnDisable = 1u << 9,
  kHookOnDestroy = 1u << 10,
};

// The hooks that have a per-frame dispatch list.
enum class FrameList : uint8_t { Update, FixedUpdate, LateUpdate, Overlay, Count };

}  // namespace ih
