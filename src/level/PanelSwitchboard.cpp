/*
 * Turns nine on/off flags into shown or hidden objects. The whole-state calls each build a
 * PanelFlags and hand it to Apply, which writes every entry, on or off. Flags a caller does not
 * name keep their default of false, so opening one thing hides the rest, and nothing is remembered
 * between calls.
 */
#include "level/PanelSwitchboard.h"

#include <string>

#include "platform/core/MissingRef.h"
#include "platform/ui/Button.h"

namespace game {

using ih::SetActive;

void PanelSwitchboard::Apply(const PanelFlags& flags) const {
  SetActive(panels_.levelUp, flags.levelUpPanel, owner_, "LevelUpPanel");
  SetActive(panels_.levelFail, flags.levelFailPanel, owner_, "LevelFailPanel");
  SetActive(panels_.levelPause, flags.levelPausePanel, owner_, "LevelPausePanel");
  SetActive(panels_.revive, flags.revivePanel, owner_, "RevivePanel");
  SetActive(panels_.setting, flags.settingPanel, owner_, "SettingPanel");
  SetButtonShown(kPauseButton, flags.pauseButton);
  SetButtonShown(kStoreButton, flags.storeButton);
  SetButtonShown(kSettingButton, flags.settingButton);
  SetActive(panels_.instruction, flags.instructionPanel, owner_, "InstructionPanel");
}

// The size check comes before the read, so a short list is reported like an empty entry: with 18
// buttons, entries 16 and 17 can be set and entry 18 is logged.
void PanelSwitchboard::SetButtonShown(size_t entry, bool shown) const {
  if (ih::Button* button = entry < buttons_.size() ? buttons_[entry].get() : nullptr)
    button->gameObject().SetActive(shown);
  else
    ih::LogMissing(owner_, "PanelButtons entry " + std::to_string(entry));
}

// The revive panel and the three buttons are not named here, so they go off whichever panel is
// asked for.
void PanelSwitchboard::OpenOnly(LevelPanel panel) const {
  Apply({.levelUpPanel = panel == LevelPanel::LevelUp,
         .levelFailPanel = panel == LevelPanel::LevelFail,
         .levelPausePanel = panel == LevelPanel::LevelPause,
         .settingPanel = panel == LevelPanel::Setting,
         .instructionPanel = panel == LevelPanel::Instruction});
}

void PanelSwitchboard::ShowPlaying() const {
  Apply({.pauseButton = true, .storeButton = true, .settingButton = true});
}

void PanelSwitchboard::ShowCleared() const {
  Apply({});
}

}  // namespace game
