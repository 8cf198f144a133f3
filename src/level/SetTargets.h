// Two labels a level scene keeps together for its target display; the component itself does nothing.
#pragma once

#include "platform/core/Component.h"

namespace ih {
class Text;
}

namespace game {

class SetTargets : public ih::Component {
 public:
  ih::Ref<ih::Text> targetTxt;
  ih::Ref<ih::Text> TargetText;

  void Fields(ih::FieldVisitor& v) override;
};

}  // namespace game
