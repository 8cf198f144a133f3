// Shows one of the game's two balances on a label when its screen starts, so each screen can show the
// balance it does not spend beside the one it does: the score "TotalScore" that levels pay and the
// Score Shop spends, or the "cash" that the hangar spends.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class BalanceLabel : public ih::Component {
 public:
  std::string balance = "TotalScore";  // "TotalScore" or "cash"
  ih::Ref<ih::Text> label;             // defaults to a label on the same object

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
