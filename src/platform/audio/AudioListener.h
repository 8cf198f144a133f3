// Where 3D sounds are heard from (usually on the main camera): its position sets the distance to each
// sound and its right-hand side the panning. The most recently enabled listener is the one used.
#pragma once

#include "platform/core/Component.h"

namespace ih {

class AudioListener final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ih
