// The Score Shop: a simpler character shop that sells the characters for the stored score "TotalScore",
// the balance levels pay their rewards into (the hangar spends "cash" instead). It browses, buys and plays
// as the hangar does, without upgrades; its first character is always owned, and every rewarded video
// watched to the end while the shop is enabled pays its bonus into the score, whoever asked for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "store/CharacterBrowser.h"
#include "store/Purchase.h"
#include "store/RewardedVideoRelay.h"

namespace ih {
class SettingsStore;
}

namespace game {

class InAppPurchases : public ih::Component {
 public:
  static constexpr const char* kBalanceKey = "TotalScore";

  // One character of the shop: the object shown (its name is the ownership key the hangar uses too) and
  // its price in score.
  struct IAP {
    ih::Ref<ih::GameObject> item;
    int price = 0;
    void Fields(ih::FieldVisitor& v) {
      v("item", item);
      v("price", price);
    }
  };

  std::vector<IAP> Players = std::vector<IAP>(2);
  int PlayerPurchased = 0;
  int PlayerIndex = 0;
  int totalScore = 0;
  ih::Ref<ih::GameObject> BuyButton;
  ih::Ref<ih::GameObject> PlayButton;
  ih::Ref<ih::GameObject> BuyCanvas;
  ih::Ref<ih::GameObject> NotEnough;
  ih::AudioClip Sound_Touch;
  ih::Ref<ih::Text> Text_Price;
  ih::Ref<ih::Text> Text_Cash;
  int VidoeWatchBonus = 500;
  std::string levelToLoad = "MainScene";
  // The panel that tells the player a purchase could not be stored (and cost nothing).
  ih::Ref<ih::GameObject> purchaseFailed;
  // The name of the mech on show, the buy confirmation's line (its price against the score) and the
  // not-enough panel's line (how much score is missing).
  ih::Ref<ih::Text> Text_Name;
  ih::Ref<ih::Text> buyQuestion;
  ih::Ref<ih::Text> shortfall;

  static void Describe(ih::TypeBuilder<InAppPurchases>& t);
  void Fields(ih::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Next();
  void Prev();
  void Buy();
  void Buy_Yes();
  void Buy_No();
  void WatchVideo_Yes();
  void WatchVideo_Cancel();
  // The bonus of a rewarded video watched to the end (on the main loop, carried from the network's thread).
  void ifVideoWatched();
  void ifVideoNotWatched();
  void PlayLevel();
  void HomeButton();
  void PlaySound();

 private:
  IAP* Shown();
  void ShowScore(int score);
  void Step(int by);
  void ShowName();
  void OpenNotEnough(const IAP& character, int score);

  ih::SettingsStore* settings_ = nullptr;
  bool ready_ = false;
  CharacterBrowser characters_;
  std::shared_ptr<RewardedVideoRelay> videoEvents_;
};

}  // namespace game
