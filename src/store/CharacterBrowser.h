// The browsing half of a character store: which character stands on the stage (only that one shown),
// stepping through them with wrap-around, whether one is owned (its object's name is its ownership key,
// 1 = owned), and the offer that follows: its price with the buy control, or "Owned" with the play
// control, and playing with one: its index is stored as "PlayerIndex" for the level. Both stores browse
// this way; each keeps the index of the character on show itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace ih {
class SettingsStore;
}

namespace game {

class CharacterBrowser {
 public:
  // The stage's characters in store order, each with its object; shows the first (index 0).
  void Open(std::vector<ih::Ref<ih::GameObject>> characters, ih::SettingsStore& settings);
  // Hides the character at `from`, shows the one `by` places on (wrapping) and returns its index.
  int Step(int from, int by);

  // The stored ownership value of character `index` (0: not owned).
  int Ownership(int index) const;
  bool OwnsAny() const;

  // Starts `scene` with character `index`: the scene change takes effect after this frame, so the stored
  // index is in place when the level starts.
  void Play(int index, const std::string& scene) const;

  // The buy control and the price for a character not owned, or the play control and "Owned".
  static void ShowOffer(ih::GameObject* buyButton, ih::GameObject* playButton, ih::Text* priceLabel,
                        bool owned, int price);

  // What the player reads of a character: its object's name after its kind ("Mech_Howler": "Howler").
  static std::string NameOf(const ih::GameObject& character);
  // The confirmation's line: "The Howler costs 500 cash. You have 1000."
  static std::string PriceQuestion(std::string_view item, int price, int balance, std::string_view unit);
  // The not-enough line: "The Howler costs 1500 cash: you need 500 more."
  static std::string Shortfall(std::string_view item, int price, int missing, std::string_view unit);

 private:
  std::vector<ih::Ref<ih::GameObject>> characters_;
  ih::SettingsStore* settings_ = nullptr;
};

}  // namespace game
