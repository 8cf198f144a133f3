// The loading screen: loads the scene `sceneName` 3 s of game time after it starts, filling the
// progress bar as the wait runs down.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Image;
}

namespace game {

class Loading : public ih::Component {
 public:
  static constexpr float kWaitSeconds = 3;

  std::string sceneName;
  ih::Ref<ih::Image> progressBar;  // optional; its fill goes from 0 to 1 over the wait

  static void Describe(ih::TypeBuilder<Loading>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void LoadScene();

 private:
  double startTime_ = 0;
};

}  // namespace game
