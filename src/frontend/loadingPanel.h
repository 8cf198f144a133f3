// A cover over a scene's first seconds: it restarts game time (a scene may be entered from a pause,
// with the time scale at 0) and removes its own object 7 s later.
#pragma once

#include "platform/core/Component.h"

namespace game {

class loadingPanel : public ih::Component {
 public:
  static constexpr float kShownSeconds = 7;

  void Start() override;
};

}  // namespace game
