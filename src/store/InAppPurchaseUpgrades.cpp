// The stat upgrade half of the store: stepping, paying and committing stats of the shown character, and
// the labels, panels and fill bars that show them.
#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "store/InAppPurchase.h"

namespace game {

namespace {

constexpr int kLeanSpeedStat = 4;

// Children of a stat panel, by index.
constexpr size_t kFirstUnlockMarker = 0;
constexpr size_t kDecreaseControl = 3;
constexpr size_t kIncreaseControl = 4;
constexpr size_t kSecondUnlockMarker = 5;

struct StatSlot {
  float IAP::*value;
  int IAP::*price;
  float IAPItem::*committed;
  ih::Ref<ih::Text> InAppPurchase::*valueLabel;
  ih::Ref<ih::Text> InAppPurchase::*priceLabel;
  ih::Ref<ih::Image> InAppPurchase::*fill;
  float lowest, highest, step;
};

// In stat-number order.
const StatSlot kStatSlots[InAppPurchase::kStats] = {
    {&IAP::speed, &IAP::speedPrice, &IAPItem::speed, &InAppPurchase::Text_speed,
     &InAppPurchase::Text_speedPrice, &InAppPurchase::speedImg, 50, 75, 5},
    {&IAP::groundWeightFactor, &IAP::groundWeightFactorPrice, &IAPItem::weight,
     &InAppPurchase::Text_groundWeightFactor, &InAppPurchase::Text_groundWeightFactorPrice,
     &InAppPurchase::weightImg, 50, 75, 5},
    {&IAP::inAirSpeedRotation, &IAP::inAirSpeedRotationPrice, &IAPItem::inAirSpeed,
     &InAppPurchase::Text_inAirSpeedRotation, &InAppPurchase::Text_inAirSpeedRotationPrice,
     &InAppPurchase::airRotImg, 50, 75, 5},
    {&IAP::WheelieStrength, &IAP::WheelieStrengthPrice, &IAPItem::wheelieSpeed,
     &InAppPurchase::Text_WheelieStrength, &InAppPurchase::Text_WheelieStrengthPrice,
     &InAppPurchase::wheelieImg, 50, 75, 5},
    {&IAP::leanSpeed, &IAP::leanSpeedPrice, &IAPItem::leanSpeed, &InAppPurchase::Text_leanSpeed,
     &InAppPurchase::Text_leanSpeedPrice, &InAppPurchase::leanImg, 3, 7, 1},
};

// The price each selection button pays: the five stats, then the two textures.
constexpr int IAP::*kButtonPrices[InAppPurchase::kSelectionButtons] = {
    &IAP::speedPrice,           &IAP::groundWeightFactorPrice, &IAP::inAirSpeedRotationPrice,
    &IAP::WheelieStrengthPrice, &IAP::leanSpeedPrice,          &IAP::motorcycleTexturePrice,
    &IAP::bikerTexturePrice};

enum class PanelState { Select, Selected, Unlock };

const char* Caption(PanelState state) {
  switch (state) {
    case PanelState::Select:
      return "Select";
    case PanelState::Selected:
      return "Selected";
    case PanelState::Unlock:
      return "Unlock";
  }
  return "";
}

ih::GameObject* PanelChild(ih::Transform* panel, size_t index) {
  ih::Transform* child = panel ? panel->GetChild(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

void SetActive(ih::GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

void Show(const ih::Ref<ih::Text>& label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

bool Contains(const std::string& name, std::string_view part) {
  return name.find(part) != std::string::npos;
}

}  // namespace

std::string_view InAppPurchase::UpgradeKey(int price, int stat, int character, char (&out)[40]) {
  char* end = out + sizeof(out);
  char* p = std::to_chars(out, end, price).ptr;
  *p++ = '_';
  p = std::to_chars(p, end, stat).ptr;
  *p++ = '_';
  p = std::to_chars(p, end, character).ptr;
  return {out, static_cast<size_t>(p - out)};
}

IAPItem& InAppPurchase::Committed() {
  return stats_->mPlayer[PlayerIndex];
}

void InAppPurchase::AllListeners() {
  const int count = std::min<int>(kSelectionButtons, static_cast<int>(selecltionButton.size()));
  for (int k = 0; k < count; ++k) {
    if (!selecltionButton[k]) continue;
    selecltionButton[k]->onClick.AddListener([store = ih::Ref<InAppPurchase>(this), k] {
      if (!store) return;
      if (IAP* shown = store->Shown()) store->ButtonHandler(shown->*kButtonPrices[k], k);
    });
  }
}

void InAppPurchase::ButtonHandler(int productPrice, int n) {
  if (!Shown()) return;
  char buffer[40];
  const std::string_view key = UpgradeKey(productPrice, n, PlayerIndex, buffer);
  const int paid = settings_->GetInt(key);
  if (productPrice < totalScore && paid != productPrice) {
    // Cash first: a step is never marked paid unless the payment was stored.
    if (!StoreBalance(static_cast<long long>(totalScore) - productPrice)) return;
    settings_->SetInt(key, productPrice);
    UpdateScore();
    settings_->SetInt("hasPurchasedOnce", 1);
  } else if (paid == productPrice) {
    SaveValue(n);
  } else if (NotEnough) {
    NotEnough->SetActive(true);
  }
}

void InAppPurchase::SaveValue(int n) {
  IAP* shown = Shown();
  if (!shown || n < 0 || n >= static_cast<int>(selecltionButton.size()) || !selecltionButton[n]) return;
  ih::Transform* panel = selecltionButton[n]->transform().parent();
  if (!panel) return;
  const std::string& name = panel->gameObject().name();
  const ih::GameObject* marker = PanelChild(panel, kFirstUnlockMarker);
  auto unlocked = [marker] { return !marker || !marker->activeSelf(); };
  IAPItem& committed = Committed();
  if (Contains(name, "SpeedPanel") && !Contains(name, "LeanSpeedPanel") && unlocked())
    committed.speed = shown->speed;
  if (Contains(name, "GroundWeightFactorPanel") && unlocked()) committed.weight = shown->groundWeightFactor;
  if (Contains(name, "InAirPanel") && unlocked()) committed.inAirSpeed = shown->inAirSpeedRotation;
  if (Contains(name, "WheeliePanel") && unlocked()) committed.wheelieSpeed = shown->WheelieStrength;
  if (Contains(name, "LeanSpeedPanel") && unlocked()) committed.leanSpeed = shown->leanSpeed;
}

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
  StepStat(kLeanSpeedStat, PosNeg);
}

void InAppPurchase::StepStat(int stat, bool up) {
  IAP* shown = Shown();
  if (!shown) return;
  const StatSlot& slot = kStatSlots[stat];
  float& value = shown->*slot.value;
  int& price = shown->*slot.price;
  if (value < slot.lowest || value > slot.highest) return;
  if (up) {
    if (stat == kLeanSpeedStat) ih::Log("score : " + ih::FormatNumber(value));
    value += slot.step;
    price = price > INT_MAX / 2 ? INT_MAX : price < INT_MIN / 2 ? INT_MIN : price * 2;
  } else {
    value -= slot.step;
    price /= 2;
  }
  UpdateScore();
}

void InAppPurchase::UpdateScore() {
  IAP* shown = Shown();
  if (!shown) return;
  Show(Text_Cash, std::to_string(currency_->GetBalance("cash")));
  for (const StatSlot& slot : kStatSlots) {
    Show(this->*slot.valueLabel, ih::FormatNumber(shown->*slot.value));
    Show(this->*slot.priceLabel, std::to_string(shown->*slot.price));
  }
}

void InAppPurchase::UpdateStats() {
  IAP* shown = Shown();
  if (!shown) return;
  const IAPItem& committed = Committed();
  const int buttons = std::min<int>(kStats, static_cast<int>(selecltionButton.size()));
  for (int k = 0; k < buttons; ++k) {
    ih::Button* button = selecltionButton[k];
    if (!button) continue;
    const StatSlot& slot = kStatSlots[k];
    const float value = shown->*slot.value;
    const int price = shown->*slot.price;
    char buffer[40];
    const bool paid = settings_->GetInt(UpgradeKey(price, k, PlayerIndex, buffer)) == price;
    const bool matches = value == committed.*slot.committed;
    const PanelState state = paid && !matches ? PanelState::Select
                             : matches        ? PanelState::Selected
                                              : PanelState::Unlock;
    ih::Transform* panel = button->transform().parent();
    SetActive(PanelChild(panel, kFirstUnlockMarker), state == PanelState::Unlock);
    SetActive(PanelChild(panel, kSecondUnlockMarker), state == PanelState::Unlock);
    if (ih::Text* caption = button->gameObject().GetComponentInChildren<ih::Text>(true)) {
      if (caption->text != Caption(state)) caption->text = Caption(state);
    }
  }
  for (int k = 0; k < buttons; ++k) {
    ih::Button* button = selecltionButton[k];
    if (!button) continue;
    const StatSlot& slot = kStatSlots[k];
    const float value = shown->*slot.value;
    ih::Transform* panel = button->transform().parent();
    SetActive(PanelChild(panel, kDecreaseControl), value != slot.lowest);
    SetActive(PanelChild(panel, kIncreaseControl), value != slot.highest);
  }
  for (const StatSlot& slot : kStatSlots) {
    if (const ih::Ref<ih::Image>& fill = this->*slot.fill)
      fill->SetFillAmount(committed.*slot.committed / 100);
  }
}

}  // namespace game
