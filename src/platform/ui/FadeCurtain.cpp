/*
 * Counts game time from each enabling and writes the matching opacity into the panel's alpha.
 */
#include "platform/ui/FadeCurtain.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Panel.h"

namespace ih {

float FadeCurtain::OpacityAt(float seconds) const {
  if (seconds < fadeIn) return fadeIn > 0 ? seconds / fadeIn : 1.0f;
  // With the default times, 2.1 seconds gives 1 - 0.9 / 1.8 = 0.5; past 3 seconds the clamp holds
  // it at 0.
  return fadeOut > 0 ? std::clamp(1 - (seconds - fadeIn) / fadeOut, 0.0f, 1.0f) : 0.0f;
}

void FadeCurtain::OnEnable() {
  shown_ = 0;
  Apply();
}

void FadeCurtain::Update() {
  shown_ += Time().deltaTime;
  Apply();
}

void FadeCurtain::Apply() {
  if (Panel* panel = gameObject().GetComponent<Panel>()) panel->color.a = OpacityAt(shown_);
}

}  // namespace ih
