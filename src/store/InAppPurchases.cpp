/*
 * Runs a shop that shows one character at a time and sells it for the score kept in the settings
 * store. Start checks the store and the character objects and sets ready_; without it Shown
 * returns null, and browsing and buying stop after the touch sound. Update reads the shown
 * character's ownership again and refreshes the offer from it. A purchase goes from Buy through
 * the confirmation to Buy_Yes, where one transaction takes the score and writes the ownership key.
 * ShowScore keeps the cached total and its label in step after purchases and video bonuses.
 */
#include "store/InAppPurchases.h"

#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"
#include "store/TouchSound.h"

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
  v("purchaseFailed", purchaseFailed);
  v("Text_Name", Text_Name);
  v("buyQuestion", buyQuestion);
  v("shortfall", shortfall);
}

void InAppPurchases::OnEnable() {
  // The handler captures this, so the relay must not outlive the enabled component; OnDisable
  // closes it.
  videoEvents_ = RewardedVideoRelay::Open([this] { ifVideoWatched(); }, {});
}

void InAppPurchases::OnDisable() {
  RewardedVideoRelay::Close(videoEvents_);
}

void InAppPurchases::Start() {
  ih::RT().SetTimeScale(1);
  settings_ = ih::RT().Service<ih::SettingsStore>();
  ready_ = settings_ && !Players.empty();
  if (!ready_) Log("Score Shop: there is no settings store or no character; the shop stays closed");
  // ready_ leads the condition, so a missing store or an empty list skips the loop and the first
  // missing item ends it. One missing item closes the whole shop, because later code dereferences
  // the items.
  for (size_t i = 0; ready_ && i < Players.size(); ++i) {
    if (!Players[i].item) {
      ih::LogMissing(*this, "Players[" + std::to_string(i) + "].item", "the shop stays closed");
      ready_ = false;
    }
  }
  if (!ready_) return;
  PlayerIndex = 0;
  std::vector<ih::Ref<ih::GameObject>> stage;
  // The stage keeps the order of Players, so PlayerIndex is valid for both.
  for (const IAP& character : Players) stage.push_back(character.item);
  characters_.Open(std::move(stage), *settings_);
  // This is the same key and value Buy_Yes writes for a sale, so the first character needs no
  // special case elsewhere.
  settings_->SetInt(Players[0].item->name(), 1);
  ShowScore(Balance::Score(*settings_).Read());
  ShowName();
}

void InAppPurchases::ShowName() {
  if (const IAP* shown = Shown()) Show(Text_Name, CharacterBrowser::NameOf(*shown->item));
}

// The full price is enough here, so a price of 1000 against a score of 700 is reported as 300
// missing.
void InAppPurchases::OpenNotEnough(const IAP& character, int score) {
  Show(shortfall, CharacterBrowser::Shortfall("The " + CharacterBrowser::NameOf(*character.item),
                                              character.price, character.price - score, "score"));
  SetActive(NotEnough, true);
}

InAppPurchases::IAP* InAppPurchases::Shown() {
  return ready_ ? &Players[PlayerIndex] : nullptr;
}

void InAppPurchases::Update() {
  IAP* shown = Shown();
  if (!shown || !shown->item) return;
  PlayerPurchased = characters_.Ownership(PlayerIndex);
  CharacterBrowser::ShowOffer(BuyButton, PlayButton, Text_Price, PlayerPurchased != 0, shown->price);
}

// The name is refreshed here because Update refreshes only the offer.
void InAppPurchases::Step(int by) {
  PlaySound();
  if (!Shown()) return;
  PlayerIndex = characters_.Step(PlayerIndex, by);
  ShowName();
}

void InAppPurchases::Next() {
  Step(1);
}

void InAppPurchases::Prev() {
  Step(-1);
}

// The cached total only chooses which panel opens; nothing is charged until Buy_Yes.
void InAppPurchases::Buy() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown || !shown->item) return;
  if (totalScore >= shown->price) {
    Show(buyQuestion, CharacterBrowser::PriceQuestion("The " + CharacterBrowser::NameOf(*shown->item),
                                                      shown->price, totalScore, "score"));
    SetActive(BuyCanvas, true);
  } else {
    OpenNotEnough(*shown, totalScore);
  }
  SetActive(BuyButton, false);
}

void InAppPurchases::Buy_Yes() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown || !shown->item) return;
  SetActive(BuyCanvas, false);
  // The confirmation may have been opened for another character or another balance: never charge for a
  // character already owned, nor more than the player has.
  if (characters_.Ownership(PlayerIndex) != 0) return;
  const std::string& key = shown->item->name();
  const Purchase::Receipt receipt =
      Purchase::Make(Balance::Score(*settings_), *settings_, shown->price, "character " + key,
                     [&] { return settings_->SetInt(key, 1); });
  // The receipt's balance is shown whatever the outcome, so an outdated cached total is corrected
  // even when nothing was sold.
  ShowScore(receipt.balance);
  if (receipt.outcome == Purchase::Outcome::Short) OpenNotEnough(*shown, receipt.balance);
  if (receipt.outcome == Purchase::Outcome::Failed) SetActive(purchaseFailed, true);
}

void InAppPurchases::Buy_No() {
  PlaySound();
  SetActive(BuyCanvas, false);
}

void InAppPurchases::ShowScore(int score) {
  totalScore = score;
  Show(Text_Cash, std::to_string(totalScore));
}

void InAppPurchases::WatchVideo_Yes() {
  PlaySound();
}

// A video can end before Start has found the settings store, or in a shop that stayed closed,
// hence the check. With the default bonus a score of 200 becomes 700.
void InAppPurchases::ifVideoWatched() {
  if (!ready_) return;
  ShowScore(Balance::Score(*settings_).Add(VidoeWatchBonus));
  SetActive(NotEnough, false);
}

void InAppPurchases::ifVideoNotWatched() {
  SetActive(NotEnough, false);
}

// Buy hid the buy button when it opened the panel, so cancelling brings it back.
void InAppPurchases::WatchVideo_Cancel() {
  PlaySound();
  SetActive(NotEnough, false);
  SetActive(BuyButton, true);
}

void InAppPurchases::PlayLevel() {
  PlaySound();
  if (ready_) characters_.Play(PlayerIndex, levelToLoad);
}

// This does not depend on ready_, so the player can leave even when the shop stayed closed.
void InAppPurchases::HomeButton() {
  PlaySound();
  ih::RT().LoadScene("Menu");
}

void InAppPurchases::PlaySound() {
  PlayTouchSound(Sound_Touch, *this);
}

}  // namespace game
