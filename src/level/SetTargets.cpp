/*
 * Exposes two text references by name to whichever field visitor asks.
 */
#include "level/SetTargets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void SetTargets::Fields(ih::FieldVisitor& v) {
  v("targetTxt", targetTxt);
  v("TargetText", TargetText);
}

}  // namespace game
