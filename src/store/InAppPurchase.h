// The character store screen: shows one character at a time on the stage, lets the player browse them,
// buy the shown one with "cash", top cash up with a rewarded video and play with an owned character.
// A video the store asked for pays its bonus once when it has been watched to the end; a video that
// could not be shown or was closed early pays nothing, and the not-enough panel's message line says so.
// The same component runs the stat upgrade panels of the shown character: stepping a stat up or down,
// paying each price step once (remembered under "<price>_<stat>_<character>") and committing the value
// into the stats asset, whose committed values the fill bars show.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/IAP.h"
#include "store/PlayerIAP.h"
#include "store/RewardedVideoRelay.h"

namespace ih {
class CurrencyStore;
class SettingsStore;
}  // namespace ih

namespace game {

class InAppPurchase : public ih::Component {
 public:
  // Selection buttons: 0..4 the stats (speed, ground weight factor, in-air rotation, wheelie, lean),
  // 5 and 6 the motorcycle and biker textures.
  static constexpr int kStats = 5;
  static constexpr int kSelectionButtons = 7;

  // The store that started most recently.
  static inline ih::Ref<InAppPurchase> instance;

  std::vector<IAP> Players = std::vector<IAP>(2);
  int PlayerPurchased = 0;
  int PlayerIndex = 0;
  int totalScore = 0;
  ih::Ref<ih::GameObject> InstructionPanel;
  ih::Ref<ih::GameObject> BuyButton;
  ih::Ref<ih::GameObject> PlayButton;
  ih::Ref<ih::GameObject> BuyCanvas;
  ih::Ref<ih::GameObject> NotEnough;
  ih::AudioClip Sound_Touch;
  ih::Ref<ih::Text> Text_Price;
  ih::Ref<ih::Text> Text_speed;
  ih::Ref<ih::Text> Text_groundWeightFactor;
  ih::Ref<ih::Text> Text_inAirSpeedRotation;
  ih::Ref<ih::Text> Text_WheelieStrength;
  ih::Ref<ih::Text> Text_leanSpeed;
  ih::Ref<ih::Text> Text_motorcycleTexture;
  ih::Ref<ih::Text> Text_bikerTexture;
  ih::Ref<ih::Text> Text_Cash;
  ih::Ref<ih::Text> Text_speedPrice;
  ih::Ref<ih::Text> Text_groundWeightFactorPrice;
  ih::Ref<ih::Text> Text_inAirSpeedRotationPrice;
  ih::Ref<ih::Text> Text_WheelieStrengthPrice;
  ih::Ref<ih::Text> Text_leanSpeedPrice;
  ih::Ref<ih::Text> Text_motorcycleTexturePrice;
  ih::Ref<ih::Text> Text_bikerTexturePrice;
  std::string message;
  ih::Ref<ih::Text> messagetext;
  ih::Ref<ih::Text> innerMsgText;
  int VidoeWatchBonus = 500;
  std::string levelToLoad = "MainScene";
  std::vector<ih::Ref<ih::Button>> selecltionButton = std::vector<ih::Ref<ih::Button>>(kSelectionButtons);
  ih::Ref<ih::Image> speedImg;
  ih::Ref<ih::Image> weightImg;
  ih::Ref<ih::Image> airRotImg;
  ih::Ref<ih::Image> wheelieImg;
  ih::Ref<ih::Image> leanImg;
  ih::Ref<ih::GameObject> tutorial;
  PlayerIAPRef playerIap;
  // The not-enough panel's line that tells how a rewarded video went; it shows its scene text otherwise.
  ih::Ref<ih::Text> videoMessage;

  static constexpr const char* kNoVideo = "No video is ready right now. Try again in a few seconds.";
  static constexpr const char* kVideoSkipped = "The video was closed before its end, so no cash was paid.";

  static void Describe(ih::TypeBuilder<InAppPurchase>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // ---- browsing, buying and playing ----
  void Next();
  void Prev();
  void Buy();
  void Buy_Yes();
  void Buy_No();
  void WatchVideo_Yes();
  void WatchVideo_Cancel();
  void ifVideoWatched();
  void ifVideoNotWatched();
  void PlayLevel();
  void HomeButton();
  void Exit();
  void Rate();
  void TryMine(const std::string& name);
  void SetTutorial(int i);
  void PlaySound();

  // ---- stat upgrades ----
  // Binds selection button k to ButtonHandler(price of stat k of the character shown at the press, k).
  void AllListeners();
  // Pays the step of stat n at productPrice, or commits it when it is paid.
  void ButtonHandler(int productPrice, int n);
  // Commits the store value of the panel holding selection button n into the stats asset.
  void SaveValue(int n);
  // Step a stat up (true) or down (false), doubling or halving its price.
  void SetSpeed(bool PosNeg);
  void SetgroundWeightFactor(bool PosNeg);
  void SetinAirSpeedRotation(bool PosNeg);
  void SetWheelieStrength(bool PosNeg);
  void SetleanSpeed(bool PosNeg);
  // Balance, stat value and upgrade price labels.
  void UpdateScore();
  // Panel states and captions, step controls and fill bars of the shown character.
  void UpdateStats();

 private:
  // The character on show; null while the store has none to show.
  IAP* Shown();
  // The stored key that marks stat `stat` of character `character` paid at `price`, written into `out`.
  static std::string_view UpgradeKey(int price, int stat, int character, char (&out)[40]);
  bool CheckSetUp();
  void ShowInstructions();
  void StepStat(int stat, bool up);
  // Sets "cash" to `balance` (kept within int range) and refreshes the cached copy and its label; false
  // when the store refused it.
  bool StoreBalance(long long balance);
  IAPItem& Committed();
  // The sequencer's rewarded-video events, on the main loop.
  void OnVideoCompleted();
  void OnVideoClosed();
  void TellVideo(const char* text);

  ih::SettingsStore* settings_ = nullptr;
  ih::CurrencyStore* currency_ = nullptr;
  PlayerIAP* stats_ = nullptr;  // the loaded stats asset, shared by the run
  bool ready_ = false;
  // A video this store asked for is on screen.
  bool awaitingVideo_ = false;
  std::string videoMessageText_;  // the message line's own text
  std::shared_ptr<RewardedVideoRelay> videoEvents_;
};

}  // namespace game
