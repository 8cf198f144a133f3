// The store's stat upgrade operations: stepping, paying and committing stats of the shown character, and
// the labels, panels and fill bars that show them. The rules themselves are UpgradeRules'.
#include <algorithm>
#include <climits>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "store/InAppPurchase.h"
#include "store/UpgradeRules.h"

namespace game {

namespace {

// Children of a stat panel, by index.
constexpr size_t kFirstUnlockMarker = 0;
constexpr size_t kDecreaseControl = 3;
constexpr size_t kIncreaseControl = 4;
// UpdateStats switches both markers together, but SaveValue reads only the first one to tell
// whether a panel is unlocked.
constexpr size_t kSecondUnlockMarker = 5;

// Where each stat lives: in the store item, in the stats asset and on the screen.
struct StatSlot {
  // The value and price are working state in the store item, moved by stepping without any
  // payment. The committed value belongs to the stats asset, and in this file only SaveValue
  // writes it.
  float IAP::*value;
  int IAP::*price;
  float IAPItem::*committed;
  ih::Ref<ih::Text> InAppPurchase::*valueLabel;
  ih::Ref<ih::Text> InAppPurchase::*priceLabel;
  ih::Ref<ih::Image> InAppPurchase::*fill;
};

// In stat-number order.
const StatSlot kStatSlots[UpgradeRules::kStats] = {
    {&IAP::speed, &IAP::speedPrice, &IAPItem::speed, &InAppPurchase::Text_speed,
     &InAppPurchase::Text_speedPrice, &InAppPurchase::speedImg},
    {&IAP::groundWeightFactor, &IAP::groundWeightFactorPrice, &IAPItem::weight,
     &InAppPurchase::Text_groundWeightFactor, &InAppPurchase::Text_groundWeightFactorPrice,
     &InAppPurchase::weightImg},
    {&IAP::inAirSpeedRotation, &IAP::inAirSpeedRotationPrice, &IAPItem::inAirSpeed,
     &InAppPurchase::Text_inAirSpeedRotation, &InAppPurchase::Text_inAirSpeedRotationPrice,
     &InAppPurchase::airRotImg},
    {&IAP::WheelieStrength, &IAP::WheelieStrengthPrice, &IAPItem::wheelieSpeed,
     &InAppPurchase::Text_WheelieStrength, &InAppPurchase::Text_WheelieStrengthPrice,
     &InAppPurchase::wheelieImg},
    {&IAP::leanSpeed, &IAP::leanSpeedPrice, &IAPItem::leanSpeed, &InAppPurchase::Text_leanSpeed,
     &InAppPurchase::Text_leanSpeedPrice, &InAppPurchase::leanImg},
};

// The price each selection button pays: the five stats, then the two customize rows.
constexpr int IAP::*kButtonPrices[InAppPurchase::kSelectionButtons] = {
    &IAP::speedPrice,           &IAP::groundWeightFactorPrice, &IAP::inAirSpeedRotationPrice,
    &IAP::WheelieStrengthPrice, &IAP::leanSpeedPrice,          &IAP::motorcycleTexturePrice,
    &IAP::bikerTexturePrice};

// A null panel or child comes back as null, which SetActive and SaveValue accept, so a panel
// lacking a control needs no special case.
ih::GameObject* PanelChild(ih::Transform* panel, size_t index) {
  ih::Transform* child = panel ? panel->GetChild(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

void SetActive(ih::GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

// Null labels are skipped, and text that has not changed is not assigned again.
void Show(ih::Text* label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

bool Contains(const std::string& name, std::string_view part) {
  return name.find(part) != std::string::npos;
}

}  // namespace

// There is no check here: stats_ must be loaded and PlayerIndex must name an entry of mPlayer.
// SaveValue and UpdateStats call Shown first and stop on null.
IAPItem& InAppPurchase::Committed() {
  return stats_->mPlayer[PlayerIndex];
}

// Run this on fresh editor prices only. After a second run startingPrices_ would hold the prices
// already moved to the committed steps, and Paid would count those as steps the mech comes with.
void InAppPurchase::OpenOnCommittedStats() {
  startingPrices_.assign(Players.size(), {});
  for (size_t i = 0; i < Players.size(); ++i) {
    IAP& character = Players[i];
    // The asset is matched by position, so mPlayer needs an entry for each element of Players, in
    // the same order.
    const IAPItem& committed = stats_->mPlayer[i];
    for (int k = 0; k < kStats; ++k) {
      const StatSlot& slot = kStatSlots[k];
      // The editor price has to be recorded before StepTo moves the price to the committed step.
      startingPrices_[i][static_cast<size_t>(k)] = character.*slot.price;
      // A committed value the steps cannot reach (an edited asset) leaves the editor's step on show.
      UpgradeRules::StepTo(k, committed.*slot.committed, character.*slot.value, character.*slot.price);
    }
  }
}

// A step is bought only with more cash than its price.
InAppPurchase::Offer InAppPurchase::UpgradeOffer(int price) {
  // At a price of 500 the least balance is 501, so a player with exactly 500 is 1 short. INT_MAX
  // is kept as it is because adding 1 would overflow.
  return {"This upgrade", price, price > INT_MAX - 1 ? INT_MAX : price + 1};
}

// Prices double with each step up, so the price identifies the step. If the mech starts at 100,
// the next step asks 200 and counts as paid once its key holds 200, while stepping back to 100
// needs no key.
bool InAppPurchase::Paid(int stat, int price) {
  UpgradeRules::KeyBuffer buffer;
  if (settings_->GetInt(UpgradeRules::Key(price, stat, PlayerIndex, buffer)) == price) return true;
  const size_t character = static_cast<size_t>(PlayerIndex);
  // The bounds check makes every step without a key unpaid while startingPrices_ is still empty.
  return character < startingPrices_.size() && startingPrices_[character][static_cast<size_t>(stat)] == price;
}

// Each call adds listeners and removes none, so a second call would bind the buttons again.
void InAppPurchase::AllListeners() {
  const int count = std::min<int>(kSelectionButtons, static_cast<int>(selecltionButton.size()));
  for (int k = 0; k < count; ++k) {
    if (!selecltionButton[k]) continue;
    // The listener holds a Ref and tests it, so a press after the store is gone does nothing. The
    // price is read at the press because browsing and stepping change it.
    selecltionButton[k]->onClick.AddListener([store = ih::Ref<InAppPurchase>(this), k] {
      if (!store) return;
      if (IAP* shown = store->Shown()) store->ButtonHandler(shown->*kButtonPrices[k], k);
    });
  }
}

// Paying and committing take separate presses. With 250 cash and an unpaid step at 200, the first
// press pays and a later one reaches SaveValue. With exactly 200 cash the not-enough panel opens
// instead, since the price must be below the balance.
void InAppPurchase::ButtonHandler(int productPrice, int n) {
  if (!Shown()) return;
  if (n == kPaintJobButton || n == kPilotSkinButton) {
    ChooseLivery(n == kPaintJobButton ? LiveryKind::PaintJob : LiveryKind::PilotSkin);
    return;
  }
  // The key is only a view and the grant below captures it by reference, so the buffer has to stay
  // in scope until the purchase is done.
  UpgradeRules::KeyBuffer buffer;
  const std::string_view key = UpgradeRules::Key(productPrice, n, PlayerIndex, buffer);
  const bool paid = Paid(n, productPrice);
  if (productPrice < totalScore && !paid) {
    // The grant stores the price under the step's key, which is the value Paid compares. If that
    // write fails, the second is not tried and the grant returns false.
    const Purchase::Receipt receipt = Purchase::Make(
        Balance::Cash(*currency_), *settings_, productPrice, "upgrade " + std::string(key),
        [&] { return settings_->SetInt(key, productPrice) && settings_->SetInt("hasPurchasedOnce", 1); });
    Settle(receipt.outcome, receipt.balance, UpgradeOffer(productPrice));
    UpdateScore();
  } else if (paid) {
    SaveValue(n);
  } else {
    OpenNotEnough(UpgradeOffer(productPrice), totalScore);
  }
}

// The panel's name, not n, decides which stat is written; n only finds the panel. Renaming a panel
// in the scene therefore changes what its button commits.
void InAppPurchase::SaveValue(int n) {
  IAP* shown = Shown();
  if (!shown || n < 0 || n >= static_cast<int>(selecltionButton.size()) || !selecltionButton[n]) return;
  ih::Transform* panel = selecltionButton[n]->transform().parent();
  if (!panel) return;
  const std::string& name = panel->gameObject().name();
  const ih::GameObject* marker = PanelChild(panel, kFirstUnlockMarker);
  // The marker carries the state UpdateStats last gave it, so a step that has just been paid stays
  // locked here until UpdateStats runs again. A panel without a marker counts as unlocked.
  auto unlocked = [marker] { return !marker || !marker->activeSelf(); };
  IAPItem& committed = Committed();
  // "LeanSpeedPanel" also contains "SpeedPanel", so without the exclusion committing the lean stat
  // would overwrite the committed speed too.
  if (Contains(name, "SpeedPanel") && !Contains(name, "LeanSpeedPanel") && unlocked())
    committed.speed = shown->speed;
  if (Contains(name, "GroundWeightFactorPanel") && unlocked()) committed.weight = shown->groundWeightFactor;
  if (Contains(name, "InAirPanel") && unlocked()) committed.inAirSpeed = shown->inAirSpeedRotation;
  if (Contains(name, "WheeliePanel") && unlocked()) committed.wheelieSpeed = shown->WheelieStrength;
  if (Contains(name, "LeanSpeedPanel") && unlocked()) committed.leanSpeed = shown->leanSpeed;
}

// The number passed by each of these setters is an index into kStatSlots, so it must follow that
// table's order.
void InAppPurchase::SetSpeed(bool PosNeg) {
  StepStat(0, PosNeg);
}
void InAppPurchase::SetgroundWeightFactor(bool PosNeg) {
  StepStat(1, PosNeg);
}
void InAppPurchase::SetinAirSpeedRotation(bool PosNeg) {
  StepStat(2, PosNeg);
}
void InAppPurchase::SetWheelieStrength(bool PosNeg) {
  StepStat(3, PosNeg);
}
void InAppPurchase::SetleanSpeed(bool PosNeg) {
  StepStat(UpgradeRules::kLeanSpeed, PosNeg);
}

// Step changes the value and price in place, and the labels are refreshed only when it reports a
// move. Nothing is charged or committed here.
void InAppPurchase::StepStat(int stat, bool up) {
  IAP* shown = Shown();
  if (!shown) return;
  const StatSlot& slot = kStatSlots[stat];
  float& value = shown->*slot.value;
  // This runs before Step, so the logged number is the value being left, not the one reached.
  if (up && stat == UpgradeRules::kLeanSpeed && UpgradeRules::CanStep(stat, value))
    ih::LogDebug("score : " + ih::FormatNumber(value));
  if (UpgradeRules::Step(stat, up, value, shown->*slot.price)) UpdateScore();
}

// The cash label is read from the currency store itself. The cached totalScore that ButtonHandler
// compares with is not touched here.
void InAppPurchase::UpdateScore() {
  IAP* shown = Shown();
  if (!shown) return;
  Show(Text_Cash, std::to_string(currency_->GetBalance("cash")));
  for (int k = 0; k < kStats; ++k) {
    const StatSlot& slot = kStatSlots[k];
    Show(this->*slot.valueLabel, ih::FormatNumber(UpgradeRules::Shown(k, shown->*slot.value)));
    Show(this->*slot.priceLabel, std::to_string(shown->*slot.price));
  }
}

void InAppPurchase::UpdateStats() {
  IAP* shown = Shown();
  if (!shown) return;
  const IAPItem& committed = Committed();
  // The scene may supply fewer buttons than there are stats, so the panel loops stop at the
  // shorter count.
  const int buttons = std::min<int>(kStats, static_cast<int>(selecltionButton.size()));
  for (int k = 0; k < buttons; ++k) {
    ih::Button* button = selecltionButton[k];
    if (!button) continue;
    const StatSlot& slot = kStatSlots[k];
    const float value = shown->*slot.value;
    // Exact float comparison works after a commit because SaveValue copies the shown value
    // unchanged.
    const UpgradeRules::PanelState state =
        UpgradeRules::Panel(Paid(k, shown->*slot.price), value == committed.*slot.committed);
    const bool locked = state == UpgradeRules::PanelState::Unlock;
    ih::Transform* panel = button->transform().parent();
    SetActive(PanelChild(panel, kFirstUnlockMarker), locked);
    SetActive(PanelChild(panel, kSecondUnlockMarker), locked);
    Show(button->gameObject().GetComponentInChildren<ih::Text>(true), UpgradeRules::Caption(state));
  }
  for (int k = 0; k < buttons; ++k) {
    ih::Button* button = selecltionButton[k];
    if (!button) continue;
    const UpgradeRules::Range& range = UpgradeRules::kRanges[k];
    const float value = shown->*kStatSlots[k].value;
    ih::Transform* panel = button->transform().parent();
    // The controls disappear only when the value equals an end of the range exactly, so the steps
    // have to land on both ends without rounding drift.
    SetActive(PanelChild(panel, kDecreaseControl), value != range.lowest);
    SetActive(PanelChild(panel, kIncreaseControl), value != range.highest);
  }
  // The bars do not depend on the buttons, so this loop covers all stats. They take the committed
  // value as a percentage, 100 being a full bar, and stepping alone does not move them.
  for (int k = 0; k < kStats; ++k) {
    const StatSlot& slot = kStatSlots[k];
    if (const ih::Ref<ih::Image>& fill = this->*slot.fill)
      fill->SetFillAmount(UpgradeRules::Shown(k, committed.*slot.committed) / 100);
  }
}

}  // namespace game
