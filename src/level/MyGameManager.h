// The game manager of one level scene: reads the chosen level and character, places the character, types
// the mission text, counts kills and the level score, decides the win and pays its reward, switches the
// level's panels and serves the level's buttons (pause, restart, next, revive, ally, vehicle switch).
// The rest of the level reaches it through `instance`. The scene's configuration stays on it; the panel
// switchboard, the native ad panels and the vehicle switch are parts of their own that work on it.
#pragma once

#include <string>
#include <vector>

#include "level/NativeAdPanels.h"
#include "level/PanelSwitchboard.h"
#include "level/PlayerData.h"
#include "level/VehicleSwitch.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Button;
class Image;
class MiniMap;
class Text;
}  // namespace ih

namespace game {

class MyGameManager : public ih::Component {
 public:
  // The game manager of the running level; set on creation, kept after the level ends.
  static ih::Ref<MyGameManager> instance;

  // ---- scene configuration ----
  std::string MenuSeceneName;
  std::string StoreSceneName;
  // The panels of the switchboard (PanelActivation).
  ih::Ref<ih::GameObject> LevelUpPanel, LevelFailPanel, LevelPausePanel, RevivePanel, SettingPanel,
      InstructionPanel;
  ih::Ref<ih::GameObject> FadePanel;       // full-screen fade of the vehicle switch
  ih::Ref<ih::GameObject> tutorialPanel;   // hidden once "gameTutorial" is 1
  ih::Ref<ih::GameObject> CustomRate;      // rate-us panel
  ih::Ref<ih::GameObject> nativePnl;       // Audience Network native ad panel
  ih::Ref<ih::GameObject> AdmobNativepnl;  // AdMob native ad panel
  ih::Ref<ih::GameObject> MainControls;    // the mech's on-screen controls
  ih::Ref<ih::GameObject> BikeControls, FightCamera, BikeCamera, Bike, bikerMan;
  ih::Ref<ih::Text> instructionText;   // receives the mission text character by character
  ih::Ref<ih::Text> levelScoreTxt;     // levelScore
  ih::Ref<ih::Text> totalScoreTxt;     // the level's score target
  ih::Ref<ih::Text> finalScoreText;    // the stored balance, on the win panel
  ih::Ref<ih::Text> totalEnemiesTxt;   // the level's kill target
  ih::Ref<ih::Text> KilledEnemiesTxt;  // enemyKilled
  ih::Ref<ih::Image> reviveImg;
  std::vector<PlayerData> playerData;           // entry i: level number i + 1
  std::vector<ih::Ref<ih::GameObject>> Player;  // entry i: character index i
  // Entry i is button number i of the click table; 16, 17 and 18 are the in-level pause, store and
  // settings buttons.
  std::vector<ih::Ref<ih::Button>> PanelButtons;
  ih::Ref<ih::Button> callAllyButton, forSitButton, forExitButton, attackButton;
  // 0: win; 1 and 2: impacts; 4: explosion.
  std::vector<ih::AudioClip> clips;
  float stringShowTime = 0.05f;  // seconds before each character of the mission text
  std::vector<ih::Ref<ih::Image>> StarsImage;
  ih::TemplateRef Ally;
  ih::TemplateRef ExplosionPrefab;  // placed on a rampage object as it blows up
  // Asks before Menu or Store leave a level still in play (ConfirmLeave / CancelLeave answer it).
  ih::Ref<ih::GameObject> LeaveDialog;

  // ---- run-time state ----
  int PlayerId = 0;    // index into Player
  int LevelId = 0;     // index into playerData (stored level number - 1)
  int totalScore = 0;  // the stored balance "TotalScore"
  int enemyKilled = 0;
  int levelScore = 0;  // rampage score; other components add to it
  bool lUp = false;    // the win has been triggered

  // The chosen character (Player entry PlayerId); null when the scene has no characters.
  ih::GameObject* ActivePlayer() const;
  // The record of the level being played; null when the scene has no level table.
  const PlayerData* CurrentLevel() const;
  // Plays `clips` entry `clip` once on this object's audio source at `volumeScale`.
  void PlayClip(size_t clip, float volumeScale);

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<MyGameManager>& t);
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- counters, win, failure, panels ----
  void KillIncrement(int n);
  void EnemyKilledIncremental(int n);
  void SetLevelUpText();
  void SetStars(int stars);
  void SetTutorial(int i);
  void LevelUp();
  void PostLevelUp();
  void LevelFailed();
  void MostPreLevelFailed();
  // Shows each of the nine panels and buttons whose flag is true and hides the others.
  void PanelActivation(bool SetLevelUpPanel, bool SetLevelFailPanel, bool SetLevelPausePanel,
                       bool SetRevivePanel, bool SetSettingPanel, bool SetPauseButton, bool SetStoreButton,
                       bool SetSettingButton, bool SetInstructionPanel);
  // Hides whichever native ad panel is open and releases its ad.
  void NativeDestroy();

  // ---- buttons ----
  void AllButtonClickHandler(int a);
  void RateUs();
  void Next();
  void Restart();
  void Menu();
  void Store();
  void Resume();
  void LevelPause();
  void Setting();
  void ShowLessStartMessage();
  void OK();
  void ReviveSession();
  void WatchVideoToRevive();
  void Revive();
  void CallAlly();
  void Intract();
  void PlayerSwitch(int n);
  void WaitPlayerSwitching();
  void WaitBikeSwitch();
  void FadeOff();
  // The leave dialog's answers: leave as asked, or go back to the level as it was.
  void ConfirmLeave();
  void CancelLeave();
  // The level is being played: neither won nor failed.
  bool InPlay() const;

 private:
  enum class Leave { ToMenuClosingAds, ToMenu, ToStore };
  // Leaves now when the level is over, else opens the leave dialog (and holds the game) first.
  void AskToLeave(Leave to);
  void LeaveNow(Leave to);
  // The keys bound to Ride (V), CallAlly (G) and Special (X) press the buttons beside the mech's controls
  // (RIDE or EXIT, ALLY, SPECIAL) while the level is played.
  void ReadPlayKeys();

  void ReadLevelAndCharacter();
  ih::Routine TypeInstruction(std::string text);
  void StopCharacterAndAiming();
  // The end of either swap: the fade lifts, and after a win the playing controls stay away.
  void EndSwap();
  // ALLY, RIDE and SPECIAL, beside the mech's controls: shown as play begins, hidden as it ends.
  void ShowPlayButtons(bool shown);
  void PlayWinSound();
  // Three stars for the level and the next one unlocked, saved.
  void RecordCompletion();
  void ShowNumber(const ih::Ref<ih::Text>& label, const char* field, int value) const;

  // The corner map draws over the interface, so it is switched off while the swap's fade is black.
  ih::Ref<ih::MiniMap> mapHiddenByFade_;
  Leave leaveAsked_ = Leave::ToMenu;
  float timeScaleBeforeAsking_ = 1;

  // The parts work on the configuration above, which lives as long as they do.
  const PanelSwitchboard board_{
      *this,
      {LevelUpPanel, LevelFailPanel, LevelPausePanel, RevivePanel, SettingPanel, InstructionPanel},
      PanelButtons};
  const NativeAdPanels nativeAds_{*this, nativePnl, AdmobNativepnl};
  const VehicleSwitch vehicle_{
      *this,
      {Bike, bikerMan, FightCamera, BikeCamera, MainControls, BikeControls, forSitButton, forExitButton}};
};

}  // namespace game
