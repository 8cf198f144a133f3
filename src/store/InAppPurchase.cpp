/*
 * Runs the character store: browsing the stage, buying characters and liveries with cash, earning
 * cash through a rewarded video and leaving for a level. Start checks the setup and sets ready_,
 * which Shown and several handlers test before they touch the stores. Button handlers change the
 * stored data, while Update refreshes the ownership, offer and stats of the character on show.
 * Character and livery payments report through Settle, which updates the cash label and opens the
 * panel for a shortfall or a failure. totalScore is a copy of the cash for display and for
 * choosing a panel; payments are made against the stored balance.
 */
#include "store/InAppPurchase.h"

#include "ads/AdsSequence.h"
#include "frontend/GameLinks.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "store/LiveryChoices.h"
#include "store/StartingCash.h"
#include "store/TouchSound.h"
#include "store/UpgradeRules.h"

namespace game {

using ih::Log;
using ih::LogDebug;

namespace {

constexpr const char* kCash = "cash";
constexpr int kRewardedSlot = 3;

void SetActive(const ih::Ref<ih::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

// An unset label is skipped, and a label that already has the text is left untouched.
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
      .Op<&InAppPurchase::NextPaintJob>("NextPaintJob")
      .Op<&InAppPurchase::PrevPaintJob>("PrevPaintJob")
      .Op<&InAppPurchase::NextPilotSkin>("NextPilotSkin")
      .Op<&InAppPurchase::PrevPilotSkin>("PrevPilotSkin")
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
  v("pilot", pilot);
  v("purchaseFailed", purchaseFailed);
  v("liveries", liveries);
  v("Text_Name", Text_Name);
  v("buyQuestion", buyQuestion);
  v("shortfall", shortfall);
}

void InAppPurchase::Awake() {
  AllListeners();
  // Saved before any video notice can replace it, so that TellVideo can bring the scene's own
  // wording back.
  if (videoMessage) videoMessageText_ = videoMessage->text;
}

void InAppPurchase::OnEnable() {
  videoEvents_ = RewardedVideoRelay::Open([this] { OnVideoCompleted(); }, [this] { OnVideoClosed(); });
}

void InAppPurchase::OnDisable() {
  RewardedVideoRelay::Close(videoEvents_);
  // Dropping the wait keeps a video requested before the screen was disabled from paying out after
  // it is enabled again.
  awaitingVideo_ = false;
}

// Missing stores, an empty character list or a character without its object keep the store closed.
// A missing selection button is only logged, because the rest of the screen works without it.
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
      ih::LogMissing(*this, "Players[" + std::to_string(i) + "].player", "the store stays closed");
      return false;
    }
  }
  for (int k = 0; k < kSelectionButtons; ++k) {
    if (k >= static_cast<int>(selecltionButton.size()) || !selecltionButton[k])
      ih::LogMissing(*this, "selecltionButton[" + std::to_string(k) + "]", "what it buys is not offered");
  }
  stats_ = &playerIap.get();
  std::vector<IAPItem>& committed = stats_->mPlayer;
  if (committed.size() < Players.size()) {
    Log("Store: the stats asset '" + playerIap.asset + "' has " + std::to_string(committed.size()) +
        " entries for " + std::to_string(Players.size()) + " characters; the missing ones start at 0");
    // The stats are indexed by character position, as in MirrorLiveries, so the list must be at
    // least as long as Players.
    committed.resize(Players.size());
  }
  return true;
}

void InAppPurchase::Start() {
  // Set before the setup check, so the screen can be found even when the store stays closed; its
  // methods therefore have to cope with ready_ being false.
  instance = this;
  ih::RT().SetTimeScale(1);
  ready_ = CheckSetUp();
  if (!ready_) return;

  // Replaces whatever index the scene holds: Open shows character 0, and Step hides the character
  // at the index it is given, so the two must agree.
  PlayerIndex = 0;
  std::vector<ih::Ref<ih::GameObject>> stage;
  // The stage keeps the order of Players, so one index serves both lists.
  for (const IAP& character : Players) stage.push_back(character.player);
  characters_.Open(std::move(stage), *settings_);

  // Granted before the balance is read, so the first amount on the label already includes it.
  GrantStartingCash(*settings_, *currency_);
  ShowBalance(currency_->GetBalance(kCash));
  OpenOnCommittedStats();
  UpdateScore();
  // Earlier payments are claimed before the liveries are mirrored and shown, so both steps work
  // with the ownership this adds.
  ClaimEarlierPayments();
  MirrorLiveries();
  ShowLiveries();
  ShowName();

  if (settings_->GetInt("tutorial1") == 1) SetActive(tutorial, false);
  ShowInstructions();
}

// The stored "Ins" value picks the panel's state: 0 can show the hint for a player who owns
// nothing, 1 shows the message about having enough cash, and 2 hides the panel. With 0 and the
// other conditions unmet, the panel stays as the scene set it. TryMine moves the value from 1 to
// 2.
void InAppPurchase::ShowInstructions() {
  const int ins = settings_->GetInt("Ins");
  // It tells a player without a mech of their own how to get one; an owner would only find PLAY covered.
  if (ins == 0 && settings_->GetInt("tutorial1") == 1 && !characters_.OwnsAny()) {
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

// Returns the character at PlayerIndex, or null when the store is closed or the character's object
// is gone; callers then do nothing. The pointer leads into Players, so it must not be kept across
// a change to that list.
IAP* InAppPurchase::Shown() {
  if (!ready_) return nullptr;
  IAP& shown = Players[PlayerIndex];
  return shown.player ? &shown : nullptr;
}

void InAppPurchase::Update() {
  IAP* shown = Shown();
  if (!shown) return;
  // Read from the settings each frame, so a stored purchase turns the offer from buy to play
  // without a further call.
  PlayerPurchased = characters_.Ownership(PlayerIndex);
  CharacterBrowser::ShowOffer(BuyButton, PlayButton, Text_Price, PlayerPurchased != 0, shown->price);
  UpdateStats();
}

// ---- browsing ----

void InAppPurchase::Next() {
  PlaySound();
  ShowCharacter(1);
}

void InAppPurchase::Prev() {
  PlaySound();
  ShowCharacter(-1);
}

void InAppPurchase::ShowCharacter(int by) {
  if (!Shown()) return;
  // The index has to change before the refreshes, because ShowLiveries and ShowName find their
  // character through it.
  PlayerIndex = characters_.Step(PlayerIndex, by);
  UpdateScore();
  ShowLiveries();
  ShowName();
}

void InAppPurchase::ShowName() {
  if (const IAP* shown = Shown()) Show(Text_Name, CharacterBrowser::NameOf(*shown->player));
}

// ---- buying ----

void InAppPurchase::Buy() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown) return;
  const Offer offer = CharacterOffer(*shown);
  // This only picks the panel, from the balance on display; nothing is paid before Buy_Yes. At a
  // price of 500, a balance of 500 opens the question and 499 opens the shortfall.
  if (totalScore >= shown->price) {
    Show(buyQuestion, CharacterBrowser::PriceQuestion(offer.item, offer.price, totalScore, kCash));
    SetActive(BuyCanvas, true);
  } else {
    OpenNotEnough(offer, totalScore);
  }
  SetActive(BuyButton, false);
}

// An offer holds the price to name and the balance needed to pay it; for a character the two are
// equal.
InAppPurchase::Offer InAppPurchase::CharacterOffer(const IAP& character) const {
  return {"The " + CharacterBrowser::NameOf(*character.player), character.price, character.price};
}

void InAppPurchase::Buy_Yes() {
  PlaySound();
  IAP* shown = Shown();
  if (!shown) return;
  SetActive(BuyCanvas, false);
  // The confirmation may have been opened for another character or another balance: never charge for a
  // character already owned, nor more than the player has.
  if (characters_.Ownership(PlayerIndex) != 0) return;
  // This name is the settings key that Ownership reads, so renaming a character's object in the
  // scene would lose the purchases stored under the old name.
  const std::string& key = shown->player->name();
  // The grant is passed in as a callback, so that the payment and the ownership value can be
  // stored together.
  const Purchase::Receipt receipt =
      Purchase::Make(Balance::Cash(*currency_), *settings_, shown->price, "character " + key,
                     [&] { return settings_->SetInt(key, 1); });
  Settle(receipt.outcome, receipt.balance, CharacterOffer(*shown));
}

void InAppPurchase::Buy_No() {
  PlaySound();
  SetActive(BuyCanvas, false);
}

void InAppPurchase::ShowBalance(int balance) {
  totalScore = balance;
  Show(Text_Cash, std::to_string(totalScore));
}

// The label is refreshed whatever the outcome. A lack of cash and a failed purchase open different
// panels, so the player is told a missing amount only when cash is the reason.
void InAppPurchase::Settle(Purchase::Outcome outcome, int balance, const Offer& offer) {
  ShowBalance(balance);
  if (outcome == Purchase::Outcome::Short) OpenNotEnough(offer, balance);
  if (outcome == Purchase::Outcome::Failed) SetActive(purchaseFailed, true);
}

void InAppPurchase::OpenNotEnough(const Offer& offer, int balance) {
  // The shortfall counts from the balance needed: 800 needed with 650 held reads as 150 more.
  Show(shortfall, CharacterBrowser::Shortfall(offer.item, offer.price, offer.needed - balance, kCash));
  SetActive(NotEnough, true);
}

// ---- video bonus ----

void InAppPurchase::WatchVideo_Yes() {
  PlaySound();
  awaitingVideo_ = false;
  AdsSequence* ads = AdsSequence::instance.get();
  if (!ads) Log("Store: there is no ad sequencer to show a rewarded video");
  if (ads) ads->ShowRewardedAds(kRewardedSlot);
  // Without a sequencer, its runRewarded flag or an open relay there is no result to wait for, so
  // the player is told at once and the wait stays off.
  if (!ads || !ads->runRewarded || !videoEvents_) {
    TellVideo(kNoVideo);
    return;
  }
  awaitingVideo_ = true;
  TellVideo(nullptr);
}

void InAppPurchase::OnVideoCompleted() {
  if (!awaitingVideo_) return;  // a video another screen asked for
  // Cleared before the bonus is paid, so a repeated completion does not pay twice and a close that
  // follows does not show the skipped notice.
  awaitingVideo_ = false;
  ifVideoWatched();
  TellVideo(nullptr);
}

void InAppPurchase::OnVideoClosed() {
  if (!awaitingVideo_) return;
  awaitingVideo_ = false;
  // The wait was still on, so no completion came first: no bonus is paid, and the notice appears
  // without closing the panel.
  TellVideo(kVideoSkipped);
}

// Null brings back the text saved in Awake.
void InAppPurchase::TellVideo(const char* text) {
  Show(videoMessage, text ? std::string_view(text) : std::string_view(videoMessageText_));
}

void InAppPurchase::ifVideoWatched() {
  // Describe also registers this method under its name, so it can be called outside the video
  // path, and currency_ may be null when the setup failed.
  if (!ready_) return;
  ShowBalance(Balance::Cash(*currency_).Add(VidoeWatchBonus));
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
  // Play writes through the settings pointer that Open sets, and Open runs only when the setup
  // check passed.
  if (ready_) characters_.Play(PlayerIndex, levelToLoad);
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

// The effect depends on "Ins": 0 loads the named scene, while 1 closes the panel and stores 2,
// which keeps it hidden at the next start. Any other value does nothing.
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
  LogDebug("done");
}

// ---- the customize rows ----

void InAppPurchase::NextPaintJob() {
  PlaySound();
  BrowseLivery(LiveryKind::PaintJob, 1);
}

void InAppPurchase::PrevPaintJob() {
  PlaySound();
  BrowseLivery(LiveryKind::PaintJob, -1);
}

void InAppPurchase::NextPilotSkin() {
  PlaySound();
  BrowseLivery(LiveryKind::PilotSkin, 1);
}

void InAppPurchase::PrevPilotSkin() {
  PlaySound();
  BrowseLivery(LiveryKind::PilotSkin, -1);
}

void InAppPurchase::ShowLiveries() {
  IAP* shown = Shown();
  if (!shown) return;
  // Paint jobs go to the painter on the character's own object, while pilot skins go to the one
  // pilot the screen holds, so both pickers are set again for each character. Without a painter
  // the mech name is empty and the paint picker gets a null painter.
  LiveryPainter* paint = shown->player->GetComponent<LiveryPainter>();
  const std::string mech = paint ? paint->mech : std::string();
  const LiveryCatalogue& catalogue = LiveryCatalogue::Of(liveries);
  paintJobs_.Show(catalogue, *settings_, mech, paint, shown->motorcycleTexturePrice);
  pilotSkins_.Show(catalogue, *settings_, mech, pilot, shown->bikerTexturePrice);
  DescribeLivery(LiveryKind::PaintJob);
  DescribeLivery(LiveryKind::PilotSkin);
}

void InAppPurchase::DescribeLivery(LiveryKind kind) {
  const bool paint = kind == LiveryKind::PaintJob;
  const size_t k = paint ? kPaintJobButton : kPilotSkinButton;
  // CheckSetUp tolerates missing buttons, so the list may be too short or hold an empty entry. The
  // row is the button's direct parent; without a button its visibility is left alone, and the
  // labels are still described.
  const ih::Button* button = k < selecltionButton.size() ? selecltionButton[k].get() : nullptr;
  const LiveryPicker& picker = Picker(kind);
  // A row with nothing to offer is not shown.
  if (ih::Transform* row = button ? button->transform().parent() : nullptr)
    row->gameObject().SetActive(picker.Offered());
  picker.Describe(paint ? Text_motorcycleTexture : Text_bikerTexture,
                  paint ? Text_motorcycleTexturePrice : Text_bikerTexturePrice, button);
}

void InAppPurchase::BrowseLivery(LiveryKind kind, int by) {
  if (!Shown()) return;
  Picker(kind).Browse(by);
  DescribeLivery(kind);
}

void InAppPurchase::ChooseLivery(LiveryKind kind) {
  if (!Shown()) return;
  LiveryPicker& picker = Picker(kind);
  // Built before Choose runs, so a shortfall names the price that stood when the player chose,
  // whatever Choose does to the picker.
  const Offer offer{kind == LiveryKind::PaintJob ? "This paint job" : "This pilot skin", picker.price(),
                    picker.price()};
  // Choose returns only a result, so the balance for Settle is read back from the currency store.
  // The stats are mirrored again after Bought and Used, the results that can change the look in
  // use, and the row is described again after every result.
  switch (picker.Choose(Balance::Cash(*currency_))) {
    case LiveryPicker::Result::Bought:
      Settle(Purchase::Outcome::Stored, currency_->GetBalance(kCash), offer);
      MirrorLiveries();
      break;
    case LiveryPicker::Result::Used:
      MirrorLiveries();
      break;
    case LiveryPicker::Result::AlreadyInUse:
      break;
    case LiveryPicker::Result::Short:
      Settle(Purchase::Outcome::Short, currency_->GetBalance(kCash), offer);
      break;
    case LiveryPicker::Result::Failed:
      Settle(Purchase::Outcome::Failed, currency_->GetBalance(kCash), offer);
      break;
  }
  DescribeLivery(kind);
}

// Turns payments recorded under upgrade keys into livery ownership. The key is built from the
// price, the button and the character's position, and its value must equal the price: at a price
// of 300 for character 2, the setting for that combination has to hold 300. A changed price or a
// reordered character list therefore no longer matches an earlier record.
void InAppPurchase::ClaimEarlierPayments() {
  const LiveryCatalogue& catalogue = LiveryCatalogue::Of(liveries);
  LiveryChoices choices(catalogue, *settings_);
  for (size_t i = 0; i < Players.size(); ++i) {
    const LiveryPainter* paint = Players[i].player->GetComponent<LiveryPainter>();
    if (!paint) continue;
    for (LiveryKind kind : {LiveryKind::PaintJob, LiveryKind::PilotSkin}) {
      const bool paintJob = kind == LiveryKind::PaintJob;
      const int price = paintJob ? Players[i].motorcycleTexturePrice : Players[i].bikerTexturePrice;
      UpgradeRules::KeyBuffer buffer;
      const std::string_view paid = UpgradeRules::Key(price, paintJob ? kPaintJobButton : kPilotSkinButton,
                                                      static_cast<int>(i), buffer);
      // A missing setting reads as 0, so without the first test a look priced at 0 would count as
      // paid.
      if (price <= 0 || settings_->GetInt(paid) != price) continue;
      // The grant is scheme 1, the one after the default, so the catalogue needs at least two. A
      // mech that owns more than the default is passed over, which lets this run at each start
      // without granting again.
      if (catalogue.Schemes(kind).size() < 2 || !choices.OwnsOnlyDefault(kind, paint->mech)) continue;
      if (choices.GrantOwned(kind, paint->mech, 1))
        Log("Store: the earlier payment " + std::string(paid) + " buys " + paint->mech + " the " +
            catalogue.Schemes(kind)[1].name + " " + (paintJob ? "paint job" : "pilot skin"));
    }
  }
}

// Copies the looks in use into the stats asset, whose ids are floats. It has to run after each
// change of the choices, or the asset keeps the previous ids. CheckSetUp has made the list long
// enough for every index of Players; a character without a painter keeps its entry as it is.
void InAppPurchase::MirrorLiveries() {
  const LiveryCatalogue& catalogue = LiveryCatalogue::Of(liveries);
  const LiveryChoices choices(catalogue, *settings_);
  for (size_t i = 0; i < Players.size(); ++i) {
    const LiveryPainter* paint = Players[i].player->GetComponent<LiveryPainter>();
    if (!paint) continue;
    IAPItem& item = stats_->mPlayer[i];
    item.textureids = static_cast<float>(choices.InUse(LiveryKind::PaintJob, paint->mech));
    item.bikerTextureId = static_cast<float>(choices.InUse(LiveryKind::PilotSkin, paint->mech));
  }
}

void InAppPurchase::PlaySound() {
  PlayTouchSound(Sound_Touch, *this);
}

}  // namespace game
