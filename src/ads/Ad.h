// An interstitial button: beside a button of a screen, it turns each click into a request to the
// sequencer for the interstitial plan of its scene slot `argu` (0 main menu, 1 level won, 2 level failed,
// 3 rewarded, 4 loading screen), unless the device was offline when the configuration was read.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class Ad : public ih::Component {
 public:
  int argu = 0;

  static void Describe(ih::TypeBuilder<Ad>& t) { t.Op<&Ad::OnButtonClick>("OnButtonClick"); }
  void Fields(ih::FieldVisitor& v) override { v("argu", argu); }
  void OnEnable() override;
  // Removes every listener added at run time to the button, this one's and any other component's; the
  // scene's own bindings stay.
  void OnDisable() override;
  void OnButtonClick();
};

}  // namespace game
