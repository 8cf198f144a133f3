// One level icon of the level selection. Its number is its object's name (given by LevelManger). Before
// its first frame it shows the surviving manager's progress: the number and button once unlocked, the
// "current" marker on the highest unlocked level, else the stars earned. Pressing it plays the level.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Button;
class Text;
}  // namespace ih

namespace game {

class Levels : public ih::Component {
 public:
  // Configuration of the icon template; a locked icon keeps the template's look.
  ih::Ref<ih::Button> btn;
  ih::Ref<ih::Text> LevelNo;
  std::vector<ih::Ref<ih::GameObject>> Stars;  // star images, at least three, shown from the first
  ih::Ref<ih::GameObject> CurrentLevel;        // marker of the current level
  ih::Ref<ih::GameObject> LockIcon;

  // Run-time: the level's unlocked flag as read at start.
  bool Unlock = false;

  static void Describe(ih::TypeBuilder<Levels>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  // Stores the level as "CurrentLevel" and "Complete" and goes to the loading screen.
  void Play();

 private:
  // The level number from the object's name; 0 when the name is not one.
  int Number() const;
  void SetUp(int number);
};

}  // namespace game
