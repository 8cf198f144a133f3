// The settings screen: every setting of the game on three pages, reached from the main menu and the
// level's pause. GENERAL holds the master, music and effects volumes, the look sensitivity and inverted
// look, fullscreen, the window size, the shadow quality and the performance overlay; KEYBOARD & MOUSE and
// GAMEPAD hold the key bindings (BindingList.h, on the same object). Every change applies at once and is
// stored; a slider stores once, when its drag ends. Open and Close show and hide the screen's own object;
// `onClose` tells the scene it was closed, so what lies under it can show the settings anew.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Button;
class Slider;
class Text;
class ThirdPersonCamera;
class Toggle;
}  // namespace ih

namespace game {

class SettingsScreen : public ih::Component {
 public:
  enum class Page { General, Keyboard, Gamepad };

  ih::Ref<ih::GameObject> generalPage, keyboardPage, gamepadPage;
  ih::Ref<ih::Button> generalTab, keyboardTab, gamepadTab;
  ih::Ref<ih::GameObject> resetButton;  // shown with the key pages
  ih::Ref<ih::Text> hint;
  ih::Ref<ih::Slider> masterVolume, musicVolume, effectsVolume, lookSensitivity;
  ih::Ref<ih::Text> masterValue, musicValue, effectsValue, sensitivityValue;
  ih::Ref<ih::Toggle> invertLook, fullscreen, perfOverlay;
  ih::Ref<ih::Text> windowSizeValue, shadowValue;
  ih::Ref<ih::Button> windowSmaller, windowLarger, shadowLower, shadowHigher;
  ih::Event<> onClose;

  static void Describe(ih::TypeBuilder<SettingsScreen>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  void Open();
  void Close();
  void ShowGeneral() { ShowPage(Page::General); }
  void ShowKeyboard() { ShowPage(Page::Keyboard); }
  void ShowGamepad() { ShowPage(Page::Gamepad); }
  void ShowPage(Page page);
  Page page() const { return page_; }
  void SmallerWindow() { StepWindowSize(-1); }
  void LargerWindow() { StepWindowSize(1); }
  void LowerShadows() { StepShadowQuality(-1); }
  void HigherShadows() { StepShadowQuality(1); }

 private:
  void Listen();
  void ShowStored();
  void ShowWindowSize();
  void ShowShadowQuality();
  void StepWindowSize(int step);
  void StepShadowQuality(int step);

  Page page_ = Page::General;
  int windowSize_ = 0;     // into WindowSizes()
  int shadowQuality_ = 2;  // into ShadowQualities()
  std::vector<ih::Ref<ih::ThirdPersonCamera>> cameras_;
};

}  // namespace game
