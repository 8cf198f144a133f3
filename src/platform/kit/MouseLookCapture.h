// Mouse-look for a desktop player: while this component is enabled the mouse is captured (hidden, its
// motion turns the view, its buttons strike), except while one of `releasedUnder` (panels, dialogs) is
// shown, an ad covers the screen or the player is on a touch screen. Then the pointer is free to work the
// interface. Disabled or destroyed (the scene ends), it lets the mouse go.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ih {

class MouseLookCapture final : public Component {
 public:
  std::vector<Ref<GameObject>> releasedUnder;

  void Fields(FieldVisitor& v) override { v("releasedUnder", releasedUnder); }
  void Update() override;
  void OnDisable() override;

  // Whether the mouse should be captured now.
  bool Wanted() const;
};

}  // namespace ih
