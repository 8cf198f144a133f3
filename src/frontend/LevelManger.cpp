#include "frontend/LevelManger.h"

#include <algorithm>
#include <string>

#include "frontend/StoredSettings.h"
#include "platform/app/DataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"

namespace game {

void LevelManger::Describe(ih::TypeBuilder<LevelManger>& t) {
  t.Op<&LevelManger::LevelCompleted>("LevelCompleted");
  t.Op<&LevelManger::Completed>("Completed");
  t.Op<&LevelManger::Reset>("Reset");
  t.Op<&LevelManger::MainMenu>("MainMenu");
  t.Op<&LevelManger::Save>("Save");
  t.Op<&LevelManger::Load>("Load");
}

// Configuration only: the progress fields are left out because Awake fills them from the save
// file.
void LevelManger::Fields(ih::FieldVisitor& v) {
  v("TotalLevels", TotalLevels);
  v("IconPrefab", IconPrefab);
  v("parentFirst", parentFirst);
  v("parentSecond", parentSecond);
  v("zigzag", zigzag);
  v("icons", icons);
  v("icon", icon);
}

void LevelManger::Awake() {
  // A later copy is removed at the end of the frame but still builds this visit's icons.
  const bool first = ih::KeepFirstInstance(ins, *this);
  if (zigzag) BuildIcons(true);
  if (icons) BuildIcons(false);
  ReadProgress();
  FindCurrentLevel();
  // The icons read the first manager: its marker moves to the level to play next on every visit, not only
  // after a restart of the game.
  if (!first && ins) ins->FindCurrentLevel();
}

void LevelManger::FindCurrentLevel() {
  const auto lastUnlocked = std::find(Levels.rbegin(), Levels.rend(), true);
  if (lastUnlocked != Levels.rend()) currentLevel = static_cast<int>(Levels.rend() - lastUnlocked);
}

void LevelManger::BuildIcons(bool alternate) {
  const float scale = alternate ? kZigzagScale : 1.0f;
  for (int i = 1; i <= TotalLevels; ++i) {
    const bool second = alternate && i % 2 == 0;
    ih::GameObject* parent =
        ih::Need(second ? parentSecond : parentFirst, *this, second ? "parentSecond" : "parentFirst",
                 "the level icons are not built");
    if (!parent) return;
    ih::GameObject* iconObject = ih::RT().Instantiate(IconPrefab, parent);
    if (!iconObject) return;  // the runtime has said why
    iconObject->transform().SetLocalScale(ih::Vec3(scale));
    // The name is how the icon knows its level: Levels::Number parses it back, so it has to stay a
    // plain decimal number.
    iconObject->SetName(std::to_string(i));
  }
}

// Without a ready data folder the path is empty; LevelDataFile then reports no file on reading and
// refuses to save, so progress lives in memory only.
LevelDataFile LevelManger::File() const {
  const ih::DataFolder* folder = ih::RT().Service<ih::DataFolder>();
  return LevelDataFile(folder && folder->Ready() ? folder->Path() : std::string());
}

void LevelManger::ReadProgress() {
  // Fresh progress is about to replace a file that cannot be read; keep it for whoever can mend it.
  File().KeepDamagedAside();
  Load();
  // `data` is empty when the file was missing or unreadable; a record saved by Reset takes the
  // same path through its flag.
  if (!data || data->getIsGameStartedFirstTime()) {
    StartAfresh();
    return;
  }
  Stars = data->getStars();
  highScore = data->getHighScore();
  Levels = data->getLevels();
  IsGameStartedFirstTime = data->getIsGameStartedFirstTime();
  // A file from a build with fewer levels: the new levels start locked and without stars.
  const size_t levels = static_cast<size_t>(std::max(TotalLevels, 0));
  if (Stars.size() < levels) Stars.resize(levels, 0);
  if (Levels.size() < levels) Levels.resize(levels, false);
}

void LevelManger::SetFreshProgress(bool startAfreshNextTime) {
  const size_t levels = static_cast<size_t>(std::max(TotalLevels, 0));
  Stars.assign(levels, 0);
  highScore = 0;
  Levels.assign(levels, false);
  // Guarded because a TotalLevels of 0 or less leaves the list empty.
  if (!Levels.empty()) Levels[0] = true;
  IsGameStartedFirstTime = startAfreshNextTime;
  data.emplace();
}

void LevelManger::StartAfresh() {
  SetFreshProgress(false);
  Save();
  Load();
}

void LevelManger::Save() {
  if (!data) data.emplace();
  data->setStars(Stars);
  data->setHighScore(highScore);
  data->setLevels(Levels);
  data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
  // A failed write is logged by LevelDataFile and otherwise ignored; the fields and `data` keep
  // the new values.
  File().Save(*data);
}

void LevelManger::Load() {
  if (std::optional<LevelData> loaded = File().Load()) data = std::move(loaded);
}

void LevelManger::RecordCompletion(int level, int star) {
  if (level < 1 || level >= TotalLevels) return;  // the last level unlocks nothing
  // Level numbers start at 1, entries at 0: completing level 3 sets Levels[3], which is level 4,
  // and Stars[2], its own stars. The range check above keeps both indexes inside the lists.
  Levels[static_cast<size_t>(level)] = true;
  Stars[static_cast<size_t>(level - 1)] = star;
  Save();
}

void LevelManger::LevelCompleted(int star) {
  RecordChosenLevel(star);
  ih::RT().LoadScene(ih::RT().activeScene());
}

void LevelManger::RecordChosenLevel(int star) {
  const int level = StoredInt(keys::Complete);
  if (level < 1) ih::Log("LevelManger: no level was chosen on an icon; the completion is not recorded");
  RecordCompletion(level, star);
}

void LevelManger::Completed(int star) {
  if (currentLevel < TotalLevels) ih::LogDebug(std::to_string(currentLevel));
  RecordCompletion(currentLevel, star);
  ih::RT().LoadScene(ih::RT().activeScene());
}

void LevelManger::Reset() {
  // The saved record says "first start", so the next initialisation rebuilds and saves this afresh.
  SetFreshProgress(true);
  // Set by hand, since otherwise only Awake works it out.
  currentLevel = 1;
  Save();
  ih::RT().LoadScene(ih::RT().activeScene());
}

void LevelManger::MainMenu() {
  ih::RT().LoadScene("Menu");
}

}  // namespace game
