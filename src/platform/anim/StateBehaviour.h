// Game code attached to a state of a state machine asset ("behaviours": [{"type": "Name", ...fields}]).
// Each Animator gets its own instance per state, with the fields read from the asset; the machine calls it
// when the state is entered, on every frame the state stays current, and when the state is left.
#pragma once

#include <string_view>

#include "platform/core/Fields.h"

namespace ih {

class Animator;

// The state a behaviour is called for, as the machine sees it at the moment of the call.
struct StateInfo {
  std::string_view name;
  int nameHash = 0;
  float length = 0;  // seconds per pass at speed 1
  float speed = 1;
  bool loop = false;
  double normalizedTime = 0;  // passes so far: 2.3 is 30 % into the third
  bool IsName(std::string_view other) const { return name == other; }
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const StateInfo&, int /*layer*/) {}
  // The fields an asset may set, as for components.
  virtual void Fields(FieldVisitor&) {}
};

}  // namespace ih
