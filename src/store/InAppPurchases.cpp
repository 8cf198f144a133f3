#include "store/InAppPurchases.h"

#include <algorithm>
#include <climits>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/Camera.h"

namespace game {

using ih::Log;

namespace {

void SetActive(const ih::Ref<ih::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

void Show(const ih::Ref<ih::Text>& label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void InAppPurchases::Describe(ih::TypeBuilder<InAppPurchases>& t) {
  t.Op<&InAppPurchases::Next>("Next")
      .Op<&InAppPurchases::Prev>("Prev")
      .Op<&InAppPurchases::Buy>("Buy")
      .Op<&InAppPurchases::Buy_Yes>("Buy_Yes")
      .Op<&InAppPurchases::Buy_No>("Buy_No")
      .Op<&InAppPurchases::WatchVideo_Yes>("WatchVideo_Yes")
      .Op<&InAppPurchases::WatchVideo_Cancel>("WatchVideo_Cancel")
      .Op<&InAppPurchases::ifVideoWatched>("ifVideoWatched")
      .Op<&InAppPurchases::ifVideoNotWatched>("ifVideoNotWatched")
      .Op<&InAppPurchases::PlayLevel>("PlayLevel")
      .Op<&InAppPurchases::HomeButton>("HomeButton")
      .Op<&InAppPurchases::PlaySound>("PlaySound");
}

void InAppPurchases::Fields(ih::FieldVisitor& v) {
  v("Players", Players);
  v("PlayerPurchased", PlayerPurchased);
  v("PlayerIndex", PlayerIndex);
  v("totalScore", totalScore);
  v("BuyButton", BuyButton);
  v("PlayButton", PlayButton);
  v("BuyCanvas", BuyCanvas);
  v("NotEnough", NotEnough);
  v("Sound_Touch", Sound_Touch);
  v("Text_Price", Text_Price);
  v("Text_Cash", Text_Cash);
  v("VidoeWatchBonus", VidoeWatchBonus);
  v("levelToLoad", levelToLoad);
}

void InAppPurchases::OnEnable() {
  videoEvents_ = RewardedVideoRelay::Open([this] { ifVideoWatched(); }, {});
}

void InAppPurchases::OnDisable() {
  RewardedVideoRelay::Close(videoEvents_);
}

void InAppPurchases::Start() {
  ih::RT().SetTimeScale(1);
  settings_ = ih::RT().Service<ih::SettingsStore>();
  ready_ = settings_ && !Players.empty() &&
           std::all_of(Players.begin(), Players.end(), [](const IAP& p) { return bool(p.item); });
  if (!ready_) {
    Log("Score Shop: there is no settings store, or a character without its object; the shop stays closed");
    return;
  }
  PlayerIndex = 0;
  SetActive(Players[0].item, true);
  settings_->SetInt(Players[0].item->name(), 1);
  totalScore = settings_->GetInt(kBalanceKey);
  Show(Text_Cash, std::to_string(totalScore));
}

InAppPurchases::IAP* InAppPurchases::Shown() {
  return ready_ ? &Players[PlayerIndex] : nullptr;
}

void InAppPurchases::Update() {
  IAP* shown = Shown();
  if (!shown || !shown->item) return;
  PlayerPurchased = settings_->GetInt(shown->item->name());
  const bool owned = PlayerPurchased != 0;
  SetActive(BuyButton, !owned);
  SetActive(PlayButton, owned);
  if (owned)
    Show(Text_Price, "Owned");
  else
    Show(Text_Price, std::to_string(shown->price));
}

void InAppPurchases::Step(int by) {
  PlaySound();
  if (!Shown()) return;
  SetActive(Players[PlayerIndex].item, false);
  const int count = static_cast<int>(Players.size());
  PlayerIndex = ((PlayerIndex + by) % count + count) % count;
  SetActive(Players[PlayerIndex].item, true);
}

void InAppPurchases::Next() {
  Step(1);
}

void InAppPurchases::Prev() {
  Step(-1);
}

void InAppPurchases::Buy() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown) return;
  SetActive(totalScore >= shown->price ? BuyCanvas : NotEnough, true);
  SetActive(BuyButton, false);
}

void InAppPurchases::Buy_Yes() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown || !shown->item) return;
  totalScore = settings_->GetInt(kBalanceKey);
  // The confirmation may have been opened for another character or another balance: never charge for a
  // character already owned, nor more than the player has.
  if (settings_->GetInt(shown->item->name()) != 0 || totalScore < shown->price) {
    SetActive(BuyCanvas, false);
    if (totalScore < shown->price) SetActive(NotEnough, true);
    return;
  }
  if (StoreScore(static_cast<long long>(totalScore) - shown->price))
    settings_->SetInt(shown->item->name(), 1);
  SetActive(BuyCanvas, false);
}

void InAppPurchases::Buy_No() {
  PlaySound();
  SetActive(BuyCanvas, false);
}

bool InAppPurchases::StoreScore(long long score) {
  const int clamped = static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
  if (!settings_->SetInt(kBalanceKey, clamped)) return false;
  totalScore = settings_->GetInt(kBalanceKey);
  Show(Text_Cash, std::to_string(totalScore));
  return true;
}

void InAppPurchases::WatchVideo_Yes() {
  PlaySound();
}

void InAppPurchases::ifVideoWatched() {
  if (!ready_) return;
  totalScore = settings_->GetInt(kBalanceKey);
  StoreScore(static_cast<long long>(totalScore) + VidoeWatchBonus);
  SetActive(NotEnough, false);
}

void InAppPurchases::ifVideoNotWatched() {
  SetActive(NotEnough, false);
}

void InAppPurchases::WatchVideo_Cancel() {
  PlaySound();
  SetActive(NotEnough, false);
  SetActive(BuyButton, true);
}

void InAppPurchases::PlayLevel() {
  PlaySound();
  if (!ready_) return;
  ih::RT().LoadScene(levelToLoad);
  settings_->SetInt("PlayerIndex", PlayerIndex);
  Log(std::to_string(PlayerIndex));
}

void InAppPurchases::HomeButton() {
  PlaySound();
  ih::RT().LoadScene("Menu");
}

void InAppPurchases::PlaySound() {
  if (!Sound_Touch) return;
  const ih::Camera* camera = ih::Camera::main();
  ih::PlayClipAtPoint(Sound_Touch, camera ? camera->transform().position() : transform().position(), 0.5f);
}

}  // namespace game
