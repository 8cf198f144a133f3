// The main menu's buttons: play (to the character store), rate, the developer's other games, exit, and
// the sound toggle, whose master volume is stored so that it holds for every scene and every start. The
// rate and more-games buttons open the addresses of GameLinks.h and are hidden when theirs is not set.
// Whenever the menu shows (again, after the settings screen), the toggle shows the stored volume.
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
  // Optional: the sound toggle, set to show the stored volume without calling SoundToggle.
  ih::Ref<ih::Toggle> soundToggle;
  // Optional: the buttons to hide when their address is not set.
  ih::Ref<ih::GameObject> rateButton;
  ih::Ref<ih::GameObject> moreButton;

  static void Describe(ih::TypeBuilder<MainMenu>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  void Play();
  void Rate();
  void More();
  void Exit();
  // Master volume 1 when on, 0 when off.
  void SoundToggle(bool toogle);
};

}  // namespace game
