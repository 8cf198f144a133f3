/*
 * Shows one level's progress on its icon and starts that level when pressed. The number parsed
 * from the object's name ties the icon to its entries in LevelManger; Start reads them through
 * `ins`, so the manager's Awake must have finished by then. Play passes the number on through the
 * stored settings.
 */
#include "frontend/Levels.h"

#include <charconv>
#include <string>

#include "frontend/LevelManger.h"
#include "frontend/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void Levels::Describe(ih::TypeBuilder<Levels>& t) {
  t.Op<&Levels::Play>("Play");
}

void Levels::Fields(ih::FieldVisitor& v) {
  v("btn", btn);
  v("LevelNo", LevelNo);
  v("Stars", Stars);
  v("CurrentLevel", CurrentLevel);
  v("LockIcon", LockIcon);
}

// The whole name must be a positive number: "12" gives 12, while "12a", " 12", "-3" and a value
// too large for an int give 0.
int Levels::Number() const {
  const std::string& name = gameObject().name();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc() && end == name.data() + name.size() && number > 0 ? number : 0;
}

void Levels::Start() {
  // Comes before the early return, so the time scale is reset even when the icon stays locked.
  ih::RT().SetTimeScale(1);
  LevelManger* manager = LevelManger::ins.get();
  const int number = Number();
  if (!manager || number == 0) {
    ih::Log("Level icon '" + gameObject().name() + "': " +
            (manager ? "its name is not a level number" : "there is no level manager") + "; left locked");
    return;
  }
  if (manager->zigzag) SetUp(number);
  if (manager->icons) {
    const size_t index = static_cast<size_t>(number - 1);
    if (btn && index < manager->icon.size()) btn->picture = manager->icon[index];
    SetUp(number);
  }
}

// Relies on Start having checked `ins`. Entries beyond the manager's lists count as locked and
// without stars.
void Levels::SetUp(int number) {
  const LevelManger& manager = *LevelManger::ins;
  const size_t index = static_cast<size_t>(number - 1);
  if (LevelNo) LevelNo->text = std::to_string(number);
  Unlock = index < manager.Levels.size() && manager.Levels[index];
  const int stars = index < manager.Stars.size() ? manager.Stars[index] : 0;
  if (Unlock) {
    if (LockIcon) LockIcon->SetActive(false);
    if (btn) btn->SetInteractable(true);
    if (LevelNo) LevelNo->gameObject().SetActive(true);
  }
  // The current level shows its marker in place of stars, hence the return.
  if (manager.currentLevel == number) {
    if (CurrentLevel) CurrentLevel->SetActive(true);
    return;
  }
  // Bounded by both counts: 2 stars show images 0 and 1, and 5 stars with three images show three.
  for (int i = 0; i < stars && i < static_cast<int>(Stars.size()); ++i)
    if (ih::GameObject* star = Stars[static_cast<size_t>(i)].get()) star->SetActive(true);
}

void Levels::Play() {
  const int number = Number();
  StoreInt(keys::CurrentLevel, number);
  // LevelManger::LevelCompleted reads this key back to know which level to credit.
  StoreInt(keys::Complete, number);
  ih::RT().LoadScene("Loading");
}

}  // namespace game
