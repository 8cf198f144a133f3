/*
 * Resets the time scale first, then schedules its own object's removal.
 */
#include "frontend/loadingPanel.h"

#include "platform/core/Runtime.h"

namespace game {

void loadingPanel::Start() {
  ih::RT().SetTimeScale(1);
  ih::RT().Destroy(&gameObject(), kShownSeconds);
}

}  // namespace game
