// One customize row of the hangar, for paint jobs or pilot skins of the mech on show: it steps through the
// schemes, dressing a model in the one browsed (the mech for its paint, the hangar's pilot for a skin), and
// its button buys the scheme browsed (cash, ownership and putting it on in one transaction) or puts on one
// the mech owns already, for nothing. The row shows the scheme's name, its price or "Owned", and the
// button's caption: GET, USE, or IN USE. Browsing alone stores nothing: a mech shown again wears what is
// in use.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/Balance.h"
#include "store/LiveryPainter.h"
#include "store/Purchase.h"

namespace ih {
class SettingsStore;
}

namespace game {

class LiveryPicker {
 public:
  static constexpr const char* kGet = "GET";
  static constexpr const char* kUse = "USE";
  static constexpr const char* kInUse = "IN USE";

  enum class Result { Bought, Used, AlreadyInUse, Short, Failed };

  explicit LiveryPicker(LiveryKind kind) : kind_(kind) {}

  // The mech on show is `mech` (empty: a character without liveries), `model` wears what is browsed, and
  // a scheme costs `price`. Browsing starts at the scheme in use.
  void Show(const LiveryCatalogue& catalogue, ih::SettingsStore& settings, std::string mech,
            LiveryPainter* model, int price);
  // Whether the row has anything to offer: a mech with liveries and more than the default.
  bool Offered() const;
  void Browse(int by);
  // The row's button.
  Result Choose(const Balance& balance);

  int browsed() const { return browsed_; }
  int price() const { return price_; }
  // The row's labels: the scheme's name, its price or "Owned", and the button's caption.
  void Describe(ih::Text* name, ih::Text* price, const ih::Button* button) const;

 private:
  LiveryKind kind_;
  const LiveryCatalogue* catalogue_ = nullptr;
  ih::SettingsStore* settings_ = nullptr;
  std::string mech_;
  ih::Ref<LiveryPainter> model_;
  int price_ = 0;
  int browsed_ = 0;
};

}  // namespace game
