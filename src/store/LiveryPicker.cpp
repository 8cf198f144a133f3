/*
 * Drives one row for browsing, buying and putting on liveries. Show binds the row to a mech and
 * has to come first; until then Offered() is false and the other actions do nothing. Browse only
 * moves browsed_ and redresses the model, while Choose writes to the settings. Describe reads
 * ownership and use afresh, so it has to be called again after either to update the labels.
 */
#include "store/LiveryPicker.h"

#include "platform/core/GameObject.h"
#include "store/LiveryChoices.h"

namespace game {

namespace {

void Write(ih::Text* label, std::string_view text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void LiveryPicker::Show(const LiveryCatalogue& catalogue, ih::SettingsStore& settings, std::string mech,
                        LiveryPainter* model, int price) {
  catalogue_ = &catalogue;
  settings_ = &settings;
  mech_ = std::move(mech);
  model_ = model;
  price_ = price;
  browsed_ = mech_.empty() ? 0 : LiveryChoices(catalogue, settings).InUse(kind_, mech_);
  if (model_ && Offered()) model_->Wear(browsed_);
}

bool LiveryPicker::Offered() const {
  // A single scheme is just the default, which is owned already, so a row needs at least two.
  return catalogue_ && !mech_.empty() && catalogue_->Schemes(kind_).size() > 1;
}

void LiveryPicker::Browse(int by) {
  if (!Offered()) return;
  const int count = static_cast<int>(catalogue_->Schemes(kind_).size());
  // Wraps both ways. With 4 schemes, a step of -1 from 0 gives -1, then 3 after adding the count;
  // a step of 1 from 3 gives 0. The added count is needed because % keeps the sign in C++.
  browsed_ = ((browsed_ + by) % count + count) % count;
  if (model_) model_->Wear(browsed_);
}

LiveryPicker::Result LiveryPicker::Choose(const Balance& balance) {
  if (!Offered()) return Result::AlreadyInUse;
  LiveryChoices choices(*catalogue_, *settings_);
  if (choices.Owns(kind_, mech_, browsed_)) {
    if (choices.InUse(kind_, mech_) == browsed_) return Result::AlreadyInUse;
    return choices.Use(kind_, mech_, browsed_) ? Result::Used : Result::Failed;
  }
  const std::string what = std::string(kind_ == LiveryKind::PaintJob ? "paint job " : "pilot skin ") +
                           catalogue_->Schemes(kind_)[static_cast<size_t>(browsed_)].id + " for " + mech_;
  // Grant writes both ownership and use inside the purchase, so a bought scheme needs no separate
  // Use.
  const Purchase::Receipt receipt = Purchase::Make(balance, *settings_, price_, what,
                                                   [&] { return choices.Grant(kind_, mech_, browsed_); });
  switch (receipt.outcome) {
    case Purchase::Outcome::Stored:
      return Result::Bought;
    case Purchase::Outcome::Short:
      return Result::Short;
    case Purchase::Outcome::Failed:
      break;
  }
  return Result::Failed;
}

void LiveryPicker::Describe(ih::Text* name, ih::Text* price, const ih::Button* button) const {
  // The labels keep their previous text when there is nothing to offer.
  if (!Offered()) return;
  LiveryChoices choices(*catalogue_, *settings_);
  const bool owned = choices.Owns(kind_, mech_, browsed_);
  Write(name, catalogue_->Schemes(kind_)[static_cast<size_t>(browsed_)].name);
  Write(price, owned ? std::string("Owned") : std::to_string(price_));
  if (button) {
    const char* caption = !owned ? kGet : choices.InUse(kind_, mech_) == browsed_ ? kInUse : kUse;
    Write(button->gameObject().GetComponentInChildren<ih::Text>(true), caption);
  }
}

}  // namespace game
