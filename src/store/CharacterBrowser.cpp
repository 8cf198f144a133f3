/*
 * Keeps the stage's characters and the settings store, and turns indices, ownership values and
 * prices into what a store screen shows. Open has to come first, since Step and Ownership work on
 * the list it receives and Play writes through the settings pointer it sets. The caller holds the
 * current index and passes it in; the static helpers need no opened stage.
 */
#include "store/CharacterBrowser.h"

#include <charconv>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"

namespace game {

namespace {

void SetActive(ih::GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

}  // namespace

void CharacterBrowser::Open(std::vector<ih::Ref<ih::GameObject>> characters, ih::SettingsStore& settings) {
  characters_ = std::move(characters);
  settings_ = &settings;
  // Only the first is switched on; the others keep the state the scene gave them.
  if (!characters_.empty()) SetActive(characters_.front(), true);
}

int CharacterBrowser::Step(int from, int by) {
  const int count = static_cast<int>(characters_.size());
  if (count == 0) return from;
  SetActive(characters_[from], false);
  // Adding count before the second remainder keeps a backward step in range: with 4 characters,
  // from 0 by -1 gives (-1 + 4) % 4 = 3.
  const int to = ((from + by) % count + count) % count;
  SetActive(characters_[to], true);
  return to;
}

int CharacterBrowser::Ownership(int index) const {
  const ih::GameObject* character = characters_[index];
  return character && settings_ ? settings_->GetInt(character->name()) : 0;
}

bool CharacterBrowser::OwnsAny() const {
  for (int i = 0; i < static_cast<int>(characters_.size()); ++i)
    if (Ownership(i) != 0) return true;
  return false;
}

void CharacterBrowser::Play(int index, const std::string& scene) const {
  ih::RT().LoadScene(scene);
  settings_->SetInt("PlayerIndex", index);
  ih::LogDebug(std::to_string(index));
}

void CharacterBrowser::ShowOffer(ih::GameObject* buyButton, ih::GameObject* playButton, ih::Text* priceLabel,
                                 bool owned, int price) {
  SetActive(buyButton, !owned);
  SetActive(playButton, owned);
  if (!priceLabel) return;
  if (owned) {
    if (priceLabel->text != "Owned") priceLabel->text = "Owned";
    return;
  }
  // Written only when it changes: the offer is refreshed every frame.
  char digits[16];
  // An int takes at most 11 characters with its sign, so 16 are enough, and comparing through a
  // view builds no string.
  const std::string_view text(digits,
                              static_cast<size_t>(std::to_chars(digits, digits + 16, price).ptr - digits));
  if (priceLabel->text != text) priceLabel->text = text;
}

std::string CharacterBrowser::NameOf(const ih::GameObject& character) {
  const std::string& name = character.name();
  const size_t kind = name.find('_');
  // Only the first underscore splits: "Mech_Iron_Howler" gives "Iron_Howler".
  return kind == std::string::npos ? name : name.substr(kind + 1);
}

std::string CharacterBrowser::PriceQuestion(std::string_view item, int price, int balance,
                                            std::string_view unit) {
  std::string line(item);
  line.append(" costs ").append(std::to_string(price)).append(" ").append(unit);
  return line.append(". You have ").append(std::to_string(balance)).append(".");
}

std::string CharacterBrowser::Shortfall(std::string_view item, int price, int missing,
                                        std::string_view unit) {
  std::string line(item);
  line.append(" costs ").append(std::to_string(price)).append(" ").append(unit);
  return line.append(": you need ").append(std::to_string(missing)).append(" more.");
}

}  // namespace game
