// How a scene keeps the player where they chose to be while ads show. AdDestinationHold, in a level and
// its loading screen, keeps what an ad's call to action promotes instead of going there at once;
// AdDestinationOffer, on the level's won and failed panels, offers it once the level is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ih {

class AdDestinationHold final : public Component {
 public:
  // The kept destination outlives this scene (a loading screen hands it on to its level); otherwise it
  // is dropped as the scene ends, the player having chosen where to go next.
  bool keepForNextScene = false;

  void Fields(FieldVisitor& v) override { v("keepForNextScene", keepForNextScene); }
  void OnEnable() override;
  void OnDisable() override;
};

// Shows `button` while a destination is kept, captioned with the ad's own call to action; its click
// (the operation Open) goes there. Shown itself, it ends the holding: the level is over, so an ad's call
// to action on the same panel goes where it leads at once.
class AdDestinationOffer final : public Component {
 public:
  static constexpr const char* kPrefix = "From the ad: ";

  Ref<Button> button;
  Ref<Text> caption;

  static void Describe(TypeBuilder<AdDestinationOffer>& t);
  void Fields(FieldVisitor& v) override {
    v("button", button);
    v("caption", caption);
  }
  void OnEnable() override;
  void Update() override;
  void Open();

 private:
  void Show();
  uint64_t shownVersion_ = ~uint64_t{0};
};

}  // namespace ih
