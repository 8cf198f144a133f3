// A button that loads one scene: before its first frame it finds the Button on its own object and
// listens to its clicks.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Button;
}

namespace game {

class SceneToLoad : public ih::Component {
 public:
  std::string SceneName;
  ih::Ref<ih::Button> thisButton;  // found at start

  static void Describe(ih::TypeBuilder<SceneToLoad>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  void OnButtonClick();
};

}  // namespace game
