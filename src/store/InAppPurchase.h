// The character store screen (the hangar): shows one character at a time on the stage, lets the player
// browse them, buy the shown one with "cash", top cash up with a rewarded video and play with an owned
// character. A video the store asked for pays its bonus once when it has been watched to the end; a video
// that could not be shown or was closed early pays nothing, and the not-enough panel's message line says
// so. The same screen runs the stat upgrade panels of the shown character (stepping a stat, paying each
// price step once, committing the value into the stats asset, whose committed values the fill bars show)
// and its two customize rows, paint jobs and pilot skins.
//
// The component is the screen's wiring: what it does is done by its parts, CharacterBrowser (which
// character is shown and its offer), Purchase (paying and granting in one transaction), UpgradeRules
// (steps, prices and panel states of the upgrades) and LiveryPicker (the customize rows).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/CharacterBrowser.h"
#include "store/IAP.h"
#include "store/LiveryPainter.h"
#include "store/LiveryPicker.h"
#include "store/PlayerIAP.h"
#include "store/Purchase.h"
#include "store/RewardedVideoRelay.h"

namespace ih {
class CurrencyStore;
class SettingsStore;
}  // namespace ih

namespace game {

class InAppPurchase : public ih::Component {
 public:
  // Selection buttons: 0..4 the stats (speed, ground weight factor, in-air rotation, wheelie, lean),
  // 5 the paint job row and 6 the pilot skin row.
  static constexpr int kStats = 5;
  static constexpr int kSelectionButtons = 7;
  static constexpr int kPaintJobButton = 5;
  static constexpr int kPilotSkinButton = 6;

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
  // The hangar's pilot, who wears the pilot skin of the mech on show.
  ih::Ref<LiveryPainter> pilot;
  // The panel that tells the player a purchase could not be stored (and cost nothing).
  ih::Ref<ih::GameObject> purchaseFailed;
  // The liveries sold in the customize rows (assets/data/NAME.json).
  std::string liveries = LiveryCatalogue::kDefaultName;
  // The name of the mech on show, the buy confirmation's line (its price against the cash) and the
  // not-enough panel's line (how much cash is missing).
  ih::Ref<ih::Text> Text_Name;
  ih::Ref<ih::Text> buyQuestion;
  ih::Ref<ih::Text> shortfall;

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

  // ---- the customize rows ----
  void NextPaintJob();
  void PrevPaintJob();
  void NextPilotSkin();
  void PrevPilotSkin();

  // ---- stat upgrades ----
  // Binds selection button k to ButtonHandler(price of stat k of the character shown at the press, k).
  void AllListeners();
  // Pays the step of stat n at productPrice, or commits it when it is paid; for buttons 5 and 6, buys or
  // puts on the paint job or pilot skin browsed (at the row's own price).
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
  bool CheckSetUp();
  void ShowInstructions();
  void ShowCharacter(int by);
  void StepStat(int stat, bool up);
  // Refreshes the cached balance and its label.
  void ShowBalance(int balance);
  // What a purchase of `item` at `price` came to: the balance shown, and the not-enough panel (saying how
  // much is missing below `needed`, the least balance that buys it) or the failure panel opened.
  struct Offer {
    std::string item;  // "The Howler", "This upgrade"
    int price;
    int needed;
  };
  void Settle(Purchase::Outcome outcome, int balance, const Offer& offer);
  void OpenNotEnough(const Offer& offer, int balance);
  Offer CharacterOffer(const IAP& character) const;
  static Offer UpgradeOffer(int price);
  void ShowName();
  IAPItem& Committed();
  // Each stat of each character opens on its committed value, at the price that step carries.
  void OpenOnCommittedStats();
  // A price step of a stat of the shown character is paid: its key holds the price, or it is the step
  // the mech comes with (its editor value), which is never charged.
  bool Paid(int stat, int price);
  // The customize rows: the mech on show, the row of a kind, browsing it and its button.
  void ShowLiveries();
  LiveryPicker& Picker(LiveryKind kind) { return kind == LiveryKind::PaintJob ? paintJobs_ : pilotSkins_; }
  void BrowseLivery(LiveryKind kind, int by);
  void ChooseLivery(LiveryKind kind);
  void DescribeLivery(LiveryKind kind);
  // Copies the schemes in use into the stats asset's texture choices.
  void MirrorLiveries();
  // Earlier builds charged the rows' price and gave nothing: such a payment buys the first scheme on sale.
  void ClaimEarlierPayments();
  // The sequencer's rewarded-video events, on the main loop.
  void OnVideoCompleted();
  void OnVideoClosed();
  void TellVideo(const char* text);

  // The editor price of each stat of each character: the price of the step the mech comes with.
  std::vector<std::array<int, kStats>> startingPrices_;
  ih::SettingsStore* settings_ = nullptr;
  ih::CurrencyStore* currency_ = nullptr;
  PlayerIAP* stats_ = nullptr;  // the loaded stats asset, shared by the run
  bool ready_ = false;
  CharacterBrowser characters_;
  LiveryPicker paintJobs_{LiveryKind::PaintJob};
  LiveryPicker pilotSkins_{LiveryKind::PilotSkin};
  // A video this store asked for is on screen.
  bool awaitingVideo_ = false;
  std::string videoMessageText_;  // the message line's own text
  std::shared_ptr<RewardedVideoRelay> videoEvents_;
};

}  // namespace game
