// The level's panel switchboard: nine panels and in-level buttons set at once, each shown when its flag
// is on and hidden when it is off, so every call leaves exactly the named ones open. It works on the game
// manager's own references (the scene's configuration) and reports through it what the scene left out.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class Button;
}

namespace game {

// The nine flags, in the order they are applied.
struct PanelFlags {
  bool levelUpPanel = false;
  bool levelFailPanel = false;
  bool levelPausePanel = false;
  bool revivePanel = false;
  bool settingPanel = false;
  bool pauseButton = false;
  bool storeButton = false;
  bool settingButton = false;
  bool instructionPanel = false;
};

// The panels that some step opens alone (the revive panel never is).
enum class LevelPanel { LevelUp, LevelFail, LevelPause, Setting, Instruction };

class PanelSwitchboard {
 public:
  // Entries of the level's button list that are the in-level pause, store and settings buttons.
  static constexpr size_t kPauseButton = 16;
  static constexpr size_t kStoreButton = 17;
  static constexpr size_t kSettingButton = 18;

  struct Panels {
    const ih::Ref<ih::GameObject>& levelUp;
    const ih::Ref<ih::GameObject>& levelFail;
    const ih::Ref<ih::GameObject>& levelPause;
    const ih::Ref<ih::GameObject>& revive;
    const ih::Ref<ih::GameObject>& setting;
    const ih::Ref<ih::GameObject>& instruction;
  };

  PanelSwitchboard(const ih::Component& owner, Panels panels, const std::vector<ih::Ref<ih::Button>>& buttons)
      : owner_(owner), panels_(panels), buttons_(buttons) {}

  void Apply(const PanelFlags& flags) const;
  // That panel open, everything else of the switchboard hidden.
  void OpenOnly(LevelPanel panel) const;
  // No panel open, the three in-level buttons shown.
  void ShowPlaying() const;
  // Everything hidden.
  void ShowCleared() const;

 private:
  void SetButtonShown(size_t entry, bool shown) const;

  const ih::Component& owner_;
  Panels panels_;
  const std::vector<ih::Ref<ih::Button>>& buttons_;
};

}  // namespace game
