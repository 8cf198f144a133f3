// The level selection's progress manager: builds one icon per level into the screen's containers and
// holds the unlocked levels and stars of the run, kept in the save file "LevelData.dat".
//
// The first manager of a game run survives scene loads (`ins`) and keeps the progress in memory, so a
// level scene can report its completion to it. A later copy, made by each return to the level
// selection, still builds that visit's icons and reads the file, and is removed at the end of the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/LevelData.h"
#include "frontend/LevelDataFile.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace game {

class LevelManger : public ih::Component {
 public:
  static inline ih::Ref<LevelManger> ins;

  // Configuration.
  int TotalLevels = 0;
  ih::TemplateRef IconPrefab;  // a level icon carrying a Levels component
  ih::Ref<ih::GameObject> parentFirst;
  ih::Ref<ih::GameObject> parentSecond;
  bool zigzag = false;               // odd levels into parentFirst, even ones into parentSecond, at scale 0.7
  bool icons = false;                // every level into parentFirst, each with its own picture from `icon`
  std::vector<ih::TextureRef> icon;  // entry i: picture of level number i + 1

  // Run-time state. Stars and Levels have at least TotalLevels entries (entry i is level number i + 1).
  std::optional<LevelData> data;
  std::vector<int32_t> Stars;
  int32_t highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;
  int currentLevel = 0;  // the highest unlocked level, found anew each time the screen opens

  static void Describe(ih::TypeBuilder<LevelManger>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;

  // Records a completion of the level last chosen on an icon (stored "Complete"), then reloads the scene.
  void LevelCompleted(int star);
  // The same record without the reload: a won level keeps it whichever way the player leaves.
  void RecordChosenLevel(int star);
  // Records a completion of level currentLevel, then reloads the scene.
  void Completed(int star);
  // Erases all progress (only level 1 stays unlocked), saves, and reloads the scene.
  void Reset();
  void MainMenu();

  // Writes the working values into the record and the record into the file.
  void Save();
  // Replaces the record by the one in the file, when the file can be read.
  void Load();

 private:
  static constexpr float kZigzagScale = 0.7f;

  void BuildIcons(bool alternate);
  // currentLevel = the highest unlocked level (unchanged while none is unlocked).
  void FindCurrentLevel();
  void ReadProgress();
  // Only level 1 unlocked, no stars, a new record; `startAfreshNextTime` is the record's first-start flag.
  void SetFreshProgress(bool startAfreshNextTime);
  void StartAfresh();
  // Records `star` stars for level number `level` and unlocks the level after it.
  void RecordCompletion(int level, int star);
  LevelDataFile File() const;
};

}  // namespace game
