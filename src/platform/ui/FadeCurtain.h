// A full-screen fade that shows what happens behind it: each time its object is shown, the panel on it
// darkens from clear to opaque over `fadeIn` seconds, then clears again over `fadeOut`, in game time (a
// pause holds it). Whoever shows it hides the object once it has cleared.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class FadeCurtain final : public Component {
 public:
  float fadeIn = 1.2f;   // seconds from clear to opaque
  float fadeOut = 1.8f;  // seconds from opaque back to clear

  void Fields(FieldVisitor& v) override {
    v("fadeIn", fadeIn);
    v("fadeOut", fadeOut);
  }
  void OnEnable() override;
  void Update() override;

  // The panel's opacity `seconds` after it was shown.
  float OpacityAt(float seconds) const;

 private:
  void Apply();
  float shown_ = 0;
};

}  // namespace ih
