// The main menu's buttons: play (to the character store), rate, the developer's other games, exit, and
// the sound toggle, whose master volume is stored so that it holds for every scene and every start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Toggle;
}

namespace game {

class MainMenu : public ih::Component {
 public:
  // The store page used when the setting "DeveloperPageUrl" holds none.
  static constexpr const char* kDefaultDeveloperPage = "https://play.example.com/store/apps/dev?id=Tovrel";

  // Optional: the sound toggle, set at start to show the stored volume without calling SoundToggle.
  ih::Ref<ih::Toggle> soundToggle;

  static void Describe(ih::TypeBuilder<MainMenu>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  void Play();
  // The rating page is not known in this build: the empty address is logged and ignored.
  void Rate();
  void More();
  void Exit();
  // Master volume 1 when on, 0 when off.
  void SoundToggle(bool toogle);
};

}  // namespace game
