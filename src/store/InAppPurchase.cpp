#include "store/InAppPurchase.h"

#include <algorithm>
#include <climits>

#include "ads/AdsSequence.h"
#include "frontend/GameLinks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/Camera.h"
#include "store/StartingCash.h"

namespace game {

using ih::Log;

namespace {

constexpr const char* kCash = "cash";
constexpr int kRewardedSlot = 3;

void SetActive(const ih::Ref<ih::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

void Show(const ih::Ref<ih::Text>& label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void InAppPurchase::Describe(ih::TypeBuilder<InAppPurchase>& t) {
  t.Op<&InAppPurchase::Next>("Next")
      .Op<&InAppPurchase::Prev>("Prev")
      .Op<&InAppPurchase::Buy>("Buy")
      .Op<&InAppPurchase::Buy_Yes>("Buy_Yes")
      .Op<&InAppPurchase::Buy_No>("Buy_No")
      .Op<&InAppPurchase::WatchVideo_Yes>("WatchVideo_Yes")
      .Op<&InAppPurchase::WatchVideo_Cancel>("WatchVideo_Cancel")
      .Op<&InAppPurchase::ifVideoWatched>("ifVideoWatched")
      .Op<&InAppPurchase::ifVideoNotWatched>("ifVideoNotWatched")
      .Op<&InAppPurchase::PlayLevel>("PlayLevel")
      .Op<&InAppPurchase::HomeButton>("HomeButton")
      .Op<&InAppPurchase::Exit>("Exit")
      .Op<&InAppPurchase::Rate>("Rate")
      .Op<&InAppPurchase::TryMine>("TryMine")
      .Op<&InAppPurchase::SetTutorial>("SetTutorial")
      .Op<&InAppPurchase::PlaySound>("PlaySound")
      .Op<&InAppPurchase::SaveValue>("SaveValue")
      .Op<&InAppPurchase::SetSpeed>("SetSpeed")
      .Op<&InAppPurchase::SetgroundWeightFactor>("SetgroundWeightFactor")
      .Op<&InAppPurchase::SetinAirSpeedRotation>("SetinAirSpeedRotation")
      .Op<&InAppPurchase::SetWheelieStrength>("SetWheelieStrength")
      .Op<&InAppPurchase::SetleanSpeed>("SetleanSpeed")
      .Op<&InAppPurchase::UpdateScore>("UpdateScore")
      .Op<&InAppPurchase::UpdateStats>("UpdateStats");
}

void InAppPurchase::Fields(ih::FieldVisitor& v) {
  v("Players", Players);
  v("PlayerPurchased", PlayerPurchased);
  v("PlayerIndex", PlayerIndex);
  v("totalScore", totalScore);
  v("InstructionPanel", InstructionPanel);
  v("BuyButton", BuyButton);
  v("PlayButton", PlayButton);
  v("BuyCanvas", BuyCanvas);
  v("NotEnough", NotEnough);
  v("Sound_Touch", Sound_Touch);
  v("Text_Price", Text_Price);
  v("Text_speed", Text_speed);
  v("Text_groundWeightFactor", Text_groundWeightFactor);
  v("Text_inAirSpeedRotation", Text_inAirSpeedRotation);
  v("Text_WheelieStrength", Text_WheelieStrength);
  v("Text_leanSpeed", Text_leanSpeed);
  v("Text_motorcycleTexture", Text_motorcycleTexture);
  v("Text_bikerTexture", Text_bikerTexture);
  v("Text_Cash", Text_Cash);
  v("Text_speedPrice", Text_speedPrice);
  v("Text_groundWeightFactorPrice", Text_groundWeightFactorPrice);
  v("Text_inAirSpeedRotationPrice", Text_inAirSpeedRotationPrice);
  v("Text_WheelieStrengthPrice", Text_WheelieStrengthPrice);
  v("Text_leanSpeedPrice", Text_leanSpeedPrice);
  v("Text_motorcycleTexturePrice", Text_motorcycleTexturePrice);
  v("Text_bikerTexturePrice", Text_bikerTexturePrice);
  v("message", message);
  v("messagetext", messagetext);
  v("innerMsgText", innerMsgText);
  v("VidoeWatchBonus", VidoeWatchBonus);
  v("levelToLoad", levelToLoad);
  v("selecltionButton", selecltionButton);
  v("speedImg", speedImg);
  v("weightImg", weightImg);
  v("airRotImg", airRotImg);
  v("wheelieImg", wheelieImg);
  v("leanImg", leanImg);
  v("tutorial", tutorial);
  v("playerIap", playerIap);
  v("videoMessage", videoMessage);
}

void InAppPurchase::Awake() {
  AllListeners();
  if (videoMessage) videoMessageText_ = videoMessage->text;
}

void InAppPurchase::OnEnable() {
  videoEvents_ = RewardedVideoRelay::Open([this] { OnVideoCompleted(); }, [this] { OnVideoClosed(); });
}

void InAppPurchase::OnDisable() {
  RewardedVideoRelay::Close(videoEvents_);
  awaitingVideo_ = false;
}

bool InAppPurchase::CheckSetUp() {
  settings_ = ih::RT().Service<ih::SettingsStore>();
  currency_ = ih::RT().Service<ih::CurrencyStore>();
  if (!settings_ || !currency_) {
    Log("Store: there is no settings or currency store; the store stays closed");
    return false;
  }
  if (Players.empty()) {
    Log("Store: no characters are set up; the store stays closed");
    return false;
  }
  for (size_t i = 0; i < Players.size(); ++i) {
    if (!Players[i].player) {
      Log("Store: character " + std::to_string(i) + " has no object; the store stays closed");
      return false;
    }
  }
  for (int k = 0; k < kSelectionButtons; ++k) {
    if (k >= static_cast<int>(selecltionButton.size()) || !selecltionButton[k])
      Log("Store: selection button " + std::to_string(k) + " is missing; its upgrade is not offered");
  }
  stats_ = &playerIap.get();
  std::vector<IAPItem>& committed = stats_->mPlayer;
  if (committed.size() < Players.size()) {
    Log("Store: the stats asset '" + playerIap.asset + "' has " + std::to_string(committed.size()) +
        " entries for " + std::to_string(Players.size()) + " characters; the missing ones start at 0");
    committed.resize(Players.size());
  }
  return true;
}

void InAppPurchase::Start() {
  instance = this;
  ih::RT().SetTimeScale(1);
  ready_ = CheckSetUp();
  if (!ready_) return;

  PlayerIndex = 0;
  SetActive(Players[0].player, true);

  GrantStartingCash(*settings_, *currency_);
  totalScore = currency_->GetBalance(kCash);
  Show(Text_Cash, std::to_string(totalScore));
  UpdateScore();

  if (settings_->GetInt("tutorial1") == 1) SetActive(tutorial, false);
  ShowInstructions();
}

void InAppPurchase::ShowInstructions() {
  const int ins = settings_->GetInt("Ins");
  // It tells a player without a mech of their own how to get one; an owner would only find PLAY covered.
  const bool ownsAny = std::any_of(Players.begin(), Players.end(),
                                   [this](const IAP& p) { return settings_->GetInt(p.player->name()) != 0; });
  if (ins == 0 && settings_->GetInt("tutorial1") == 1 && !ownsAny) {
    Show(messagetext, "It seems you don't have your own bike to rock on track");
    if (innerMsgText) innerMsgText->gameObject().SetActive(false);
    SetActive(InstructionPanel, true);
  } else if (ins == 1) {
    Show(messagetext, "you have Enough Cash to unlock bike");
    SetActive(InstructionPanel, true);
  } else if (ins == 2) {
    SetActive(InstructionPanel, false);
  }
}

IAP* InAppPurchase::Shown() {
  if (!ready_) return nullptr;
  IAP& shown = Players[PlayerIndex];
  return shown.player ? &shown : nullptr;
}

void InAppPurchase::Update() {
  IAP* shown = Shown();
  if (!shown) return;
  PlayerPurchased = settings_->GetInt(shown->player->name());
  if (PlayerPurchased != 0) {
    SetActive(BuyButton, false);
    SetActive(PlayButton, true);
    Show(Text_Price, "Owned");
  } else {
    SetActive(BuyButton, true);
    SetActive(PlayButton, false);
    Show(Text_Price, std::to_string(shown->price));
  }
  UpdateStats();
}

// ---- browsing ----

void InAppPurchase::Next() {
  PlaySound();
  if (!Shown()) return;
  SetActive(Players[PlayerIndex].player, false);
  PlayerIndex = PlayerIndex + 1 < static_cast<int>(Players.size()) ? PlayerIndex + 1 : 0;
  SetActive(Players[PlayerIndex].player, true);
  UpdateScore();
}

void InAppPurchase::Prev() {
  PlaySound();
  if (!Shown()) return;
  SetActive(Players[PlayerIndex].player, false);
  PlayerIndex = PlayerIndex > 0 ? PlayerIndex - 1 : static_cast<int>(Players.size()) - 1;
  SetActive(Players[PlayerIndex].player, true);
  UpdateScore();
}

// ---- buying ----

void InAppPurchase::Buy() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown) return;
  SetActive(totalScore >= shown->price ? BuyCanvas : NotEnough, true);
  SetActive(BuyButton, false);
}

void InAppPurchase::Buy_Yes() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown) return;
  totalScore = currency_->GetBalance(kCash);
  // The confirmation may have been opened for another character or another balance: never charge for a
  // character already owned, nor more than the player has.
  if (settings_->GetInt(shown->player->name()) != 0 || totalScore < shown->price) {
    SetActive(BuyCanvas, false);
    if (totalScore < shown->price) SetActive(NotEnough, true);
    return;
  }
  if (StoreBalance(static_cast<long long>(totalScore) - shown->price))
    settings_->SetInt(shown->player->name(), 1);
  SetActive(BuyCanvas, false);
}

void InAppPurchase::Buy_No() {
  PlaySound();
  SetActive(BuyCanvas, false);
}

bool InAppPurchase::StoreBalance(long long balance) {
  const int clamped = static_cast<int>(std::clamp<long long>(balance, INT_MIN, INT_MAX));
  if (!currency_->SetBalance(kCash, clamped)) return false;
  totalScore = currency_->GetBalance(kCash);
  Show(Text_Cash, std::to_string(totalScore));
  return true;
}

// ---- video bonus ----

void InAppPurchase::WatchVideo_Yes() {
  PlaySound();
  awaitingVideo_ = false;
  AdsSequence* ads = AdsSequence::instance.get();
  if (!ads) Log("Store: there is no ad sequencer to show a rewarded video");
  if (ads) ads->ShowRewardedAds(kRewardedSlot);
  if (!ads || !ads->runRewarded || !videoEvents_) {
    TellVideo(kNoVideo);
    return;
  }
  awaitingVideo_ = true;
  TellVideo(nullptr);
}

void InAppPurchase::OnVideoCompleted() {
  if (!awaitingVideo_) return;  // a video another screen asked for
  awaitingVideo_ = false;
  ifVideoWatched();
  TellVideo(nullptr);
}

void InAppPurchase::OnVideoClosed() {
  if (!awaitingVideo_) return;
  awaitingVideo_ = false;
  TellVideo(kVideoSkipped);
}

void InAppPurchase::TellVideo(const char* text) {
  Show(videoMessage, text ? std::string_view(text) : std::string_view(videoMessageText_));
}

void InAppPurchase::ifVideoWatched() {
  if (!ready_) return;
  totalScore = currency_->GetBalance(kCash);
  StoreBalance(static_cast<long long>(totalScore) + VidoeWatchBonus);
  SetActive(NotEnough, false);
}

void InAppPurchase::ifVideoNotWatched() {
  SetActive(NotEnough, false);
}

void InAppPurchase::WatchVideo_Cancel() {
  PlaySound();
  SetActive(NotEnough, false);
  SetActive(BuyButton, true);
}

// ---- leaving the store ----

void InAppPurchase::PlayLevel() {
  PlaySound();
  if (!ready_) return;
  ih::RT().LoadScene(levelToLoad);
  settings_->SetInt("PlayerIndex", PlayerIndex);
  Log(std::to_string(PlayerIndex));
}

void InAppPurchase::HomeButton() {
  PlaySound();
  ih::RT().LoadScene("MainMenu");
}

void InAppPurchase::Exit() {
  ih::RT().Quit();
}

void InAppPurchase::Rate() {
  OpenLink(Link::Rating);
}

void InAppPurchase::TryMine(const std::string& name) {
  if (!ready_) return;
  const int ins = settings_->GetInt("Ins");
  if (ins == 0) {
    ih::RT().LoadScene(name);
  } else if (ins == 1) {
    SetActive(InstructionPanel, false);
    settings_->SetInt("Ins", 2);
  }
}

void InAppPurchase::SetTutorial(int i) {
  if (!ready_) return;
  settings_->SetInt("tutorial1", i);
  Log("done");
}

void InAppPurchase::PlaySound() {
  if (!Sound_Touch) return;
  const ih::Camera* camera = ih::Camera::main();
  ih::PlayClipAtPoint(Sound_Touch, camera ? camera->transform().position() : transform().position(), 0.5f);
}

}  // namespace game
