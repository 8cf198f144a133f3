// Start-up, the objective, the win and its reward, failure, the counters and the panels.
// The buttons and what they start are in MyGameManagerButtons.cpp.
#include "level/MyGameManager.h"

#include <algorithm>

#include "frontend/LevelManger.h"
#include "frontend/StoredSettings.h"
#include "level/LevelObjective.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/kit/MeleeInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace ih;

// Set in Awake and read from outside, by HUD for one on each frame; readers must expect null while
// no manager is there.
Ref<MyGameManager> MyGameManager::instance;

namespace {

constexpr float kWinPanelDelay = 3;  // seconds of game time from the win to the level-up panel
// A win records the same number of stars whatever the kills or the score were.
constexpr int kStarsForAWin = 3;

// The aiming component lives on the main camera; levels without aiming have none.
void DisableAiming() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // Looked up by name, as no header of its type is included here; the string must match the name
  // the component is registered under.
  if (Component* aiming = camera->gameObject().GetComponent("CameraRayCaster")) aiming->SetEnabled(false);
}

// Bytes of the UTF-8 character starting at `at` (a lead byte and its continuation bytes).
size_t CharacterLength(const std::string& text, size_t at) {
  size_t length = 1;
  // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. For "é" (C3 A9)
  // the second byte matches and the length is 2; for a plain letter the loop stops at once with 1.
  // The size test ends the scan in a text that is cut off within a character.
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

}  // namespace

// The strings, unusual spellings such as "MenuSeceneName" included, are the names the visitor
// gets; correcting one here changes more than the C++ code.
void MyGameManager::Fields(FieldVisitor& v) {
  v("MenuSeceneName", MenuSeceneName);
  v("StoreSceneName", StoreSceneName);
  v("LevelUpPanel", LevelUpPanel);
  v("LevelFailPanel", LevelFailPanel);
  v("LevelPausePanel", LevelPausePanel);
  v("RevivePanel", RevivePanel);
  v("SettingPanel", SettingPanel);
  v("InstructionPanel", InstructionPanel);
  v("FadePanel", FadePanel);
  v("tutorialPanel", tutorialPanel);
  v("CustomRate", CustomRate);
  v("nativePnl", nativePnl);
  v("AdmobNativepnl", AdmobNativepnl);
  v("MainControls", MainControls);
  v("BikeControls", BikeControls);
  v("FightCamera", FightCamera);
  v("BikeCamera", BikeCamera);
  v("Bike", Bike);
  v("bikerMan", bikerMan);
  v("instructionText", instructionText);
  v("levelScoreTxt", levelScoreTxt);
  v("totalScoreTxt", totalScoreTxt);
  v("finalScoreText", finalScoreText);
  v("totalEnemiesTxt", totalEnemiesTxt);
  v("KilledEnemiesTxt", KilledEnemiesTxt);
  v("reviveImg", reviveImg);
  v("playerData", playerData);
  v("Player", Player);
  v("PanelButtons", PanelButtons);
  v("callAllyButton", callAllyButton);
  v("forSitButton", forSitButton);
  v("forExitButton", forExitButton);
  v("attackButton", attackButton);
  v("clips", clips);
  v("stringShowTime", stringShowTime);
  v("StarsImage", StarsImage);
  v("Ally", Ally);
  v("ExplosionPrefab", ExplosionPrefab);
  v("LeaveDialog", LeaveDialog);
}

void MyGameManager::Describe(TypeBuilder<MyGameManager>& t) {
  t.Op<&MyGameManager::KillIncrement>("KillIncrement");
  t.Op<&MyGameManager::EnemyKilledIncremental>("EnemyKilledIncremental");
  t.Op<&MyGameManager::SetLevelUpText>("SetLevelUpText");
  t.Op<&MyGameManager::SetStars>("SetStars");
  t.Op<&MyGameManager::SetTutorial>("SetTutorial");
  t.Op<&MyGameManager::LevelUp>("LevelUp");
  // LevelUp schedules this method by the same string, so the two spellings must stay alike or the
  // win panel and the reward would not come.
  t.Op<&MyGameManager::PostLevelUp>("PostLevelUp");
  t.Op<&MyGameManager::LevelFailed>("LevelFailed");
  t.Op<&MyGameManager::MostPreLevelFailed>("MostPreLevelFailed");
  t.Op<&MyGameManager::NativeDestroy>("NativeDestroy");
  t.Op<&MyGameManager::AllButtonClickHandler>("AllButtonClickHandler");
  t.Op<&MyGameManager::RateUs>("RateUs");
  t.Op<&MyGameManager::Next>("Next");
  t.Op<&MyGameManager::Restart>("Restart");
  t.Op<&MyGameManager::Menu>("Menu");
  t.Op<&MyGameManager::Store>("Store");
  t.Op<&MyGameManager::Resume>("Resume");
  t.Op<&MyGameManager::LevelPause>("LevelPause");
  t.Op<&MyGameManager::Setting>("Setting");
  t.Op<&MyGameManager::ShowLessStartMessage>("ShowLessStartMessage");
  t.Op<&MyGameManager::OK>("OK");
  t.Op<&MyGameManager::ReviveSession>("ReviveSession");
  t.Op<&MyGameManager::WatchVideoToRevive>("WatchVideoToRevive");
  t.Op<&MyGameManager::Revive>("Revive");
  t.Op<&MyGameManager::CallAlly>("CallAlly");
  t.Op<&MyGameManager::Intract>("Intract");
  t.Op<&MyGameManager::PlayerSwitch>("PlayerSwitch");
  t.Op<&MyGameManager::WaitPlayerSwitching>("WaitPlayerSwitching");
  t.Op<&MyGameManager::WaitBikeSwitch>("WaitBikeSwitch");
  t.Op<&MyGameManager::FadeOff>("FadeOff");
  t.Op<&MyGameManager::ConfirmLeave>("ConfirmLeave");
  t.Op<&MyGameManager::CancelLeave>("CancelLeave");
}

// Null for an index outside the table and for an empty entry. ReadLevelAndCharacter falls back to
// 0 even when Player is empty, so callers still have to test the result.
GameObject* MyGameManager::ActivePlayer() const {
  return PlayerId >= 0 && PlayerId < static_cast<int>(Player.size()) ? Player[PlayerId].get() : nullptr;
}

// Points into playerData and so holds only while that vector is not resized. Null means the scene
// has no level to play.
const PlayerData* MyGameManager::CurrentLevel() const {
  return LevelId >= 0 && LevelId < static_cast<int>(playerData.size()) ? &playerData[LevelId] : nullptr;
}

// Plays on the manager's own object, whereas PlayWinSound takes over the source of the parent. A
// number past the end of the clips is logged and plays nothing.
void MyGameManager::PlayClip(size_t clip, float volumeScale) {
  if (clip >= clips.size()) {
    LogMissing(*this, "clips entry " + std::to_string(clip), "nothing played");
    return;
  }
  if (AudioSource* source = gameObject().GetComponent<AudioSource>())
    source->PlayOneShot(clips[clip], volumeScale);
  else
    Log("MyGameManager: no AudioSource on '" + gameObject().name() + "'; nothing played");
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void MyGameManager::ShowNumber(const Ref<Text>& label, const char* field, int value) const {
  if (Text* text = Need(label, *this, field)) text->text = std::to_string(value);
}

void MyGameManager::ReadLevelAndCharacter() {
  // Values outside the scene's tables come from a damaged or foreign store: play the first level with the
  // first character rather than index past the tables.
  const int storedLevel = StoredInt("CurrentLevel");
  const int levels = static_cast<int>(playerData.size());
  // The stored level counts from 1 and LevelId from 0: a stored 3 in a scene of 5 levels gives
  // LevelId 2. With nothing stored the value is 0, which is out of range and leads to the first
  // level with a log line.
  if (storedLevel >= 1 && storedLevel <= levels) {
    LevelId = storedLevel - 1;
  } else {
    LevelId = 0;
    if (levels == 0)
      Log("MyGameManager: playerData is empty; there is no level to play");
    else
      Log("MyGameManager: stored CurrentLevel " + std::to_string(storedLevel) +
          " is not a level of this scene (1 to " + std::to_string(levels) + "); playing level 1");
  }
  // Counts from 0, unlike the level, so with nothing stored the first character is chosen without
  // a log line.
  PlayerId = StoredInt("PlayerIndex");
  const int characters = static_cast<int>(Player.size());
  if (PlayerId < 0 || PlayerId >= characters) {
    if (characters == 0)
      Log("MyGameManager: Player is empty; there is no character to play");
    else
      Log("MyGameManager: stored PlayerIndex " + std::to_string(PlayerId) +
          " is not a character of this scene (0 to " + std::to_string(characters - 1) +
          "); playing character 0");
    PlayerId = 0;
  }
  // The balance carried from level to level; PostLevelUp adds the reward to it and stores it
  // again.
  totalScore = StoredInt("TotalScore");
}

// The stored indices must be read before CurrentLevel and ActivePlayer are asked, since both
// depend on them. Without a level the placing and the texts are skipped, but the instruction panel
// still opens.
void MyGameManager::Awake() {
  instance = this;
  ReadLevelAndCharacter();
  const PlayerData* level = CurrentLevel();
  if (level) {
    SetActive(level->Level, true, *this, "playerData.Level");
    GameObject* character = ActivePlayer();
    if (!character) LogMissing(*this, "Player entry " + std::to_string(PlayerId));
    GameObject* start = Need(level->LevelStartPosition, *this, "playerData.LevelStartPosition");
    // With either one missing, the character stays where the scene put it.
    if (character && start) {
      character->transform().SetPosition(start->transform().position());
      character->transform().SetRotation(start->transform().rotation());
    }
  }
  board_.OpenOnly(LevelPanel::Instruction);
  if (level && Need(instructionText, *this, "instructionText"))
    StartRoutine(TypeInstruction(level->Instruction));
  if (level) ShowNumber(totalScoreTxt, "totalScoreTxt", level->totalScoreToDo);
}

void MyGameManager::Start() {
  // The scene may have been entered from a pause with the time scale at 0, where the delay before
  // the win panel would never run out.
  RT().SetTimeScale(1);
  for (size_t i = 0; i < PanelButtons.size(); ++i) {
    Button* button = PanelButtons[i].get();
    if (!button) {
      LogMissing(*this, "PanelButtons entry " + std::to_string(i));
      continue;
    }
    // A button's number is its place in PanelButtons, so reordering the list changes what
    // AllButtonClickHandler gets. An empty entry is skipped without shifting the numbers after it.
    // The listener tests its reference and does nothing once the manager is gone.
    button->onClick.AddListener([self = Ref<MyGameManager>(this), number = static_cast<int>(i)] {
      if (self) self->AllButtonClickHandler(number);
    });
  }
  const int tutorial = StoredInt("gameTutorial");
  LogDebug(std::to_string(tutorial));
  // Only a stored 1, written through SetTutorial, hides the panel; with another value it stays as
  // the scene has it.
  if (tutorial == 1) SetActive(tutorialPanel, false, *this, "tutorialPanel");
  if (const PlayerData* level = CurrentLevel())
    ShowNumber(totalEnemiesTxt, "totalEnemiesTxt", level->totalEnemiesToKill);
  nativeAds_.HideBoth();
}

// Takes the text by value because the coroutine runs on after the call that started it; a
// reference could dangle after the first wait. It adds one whole UTF-8 character per wait, so the
// label never holds half of one: "né" takes two waits, adding 1 byte and then 2.
Routine MyGameManager::TypeInstruction(std::string text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharacterLength(text, at);
    co_await Wait(stringShowTime);
    // Tested after each wait, since the label may disappear in the meantime. The text is appended,
    // so whatever the label held before stays in front.
    if (instructionText) instructionText->text.append(text, at, length);
    at += length;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Objective and win

void MyGameManager::Update() {
  // The win flag stops both the play keys and the test of the targets, so Update starts the win
  // only once and the reward is not paid anew on each frame.
  if (lUp) return;
  ReadPlayKeys();
  const PlayerData* level = CurrentLevel();
  if (!level) return;
  // A target of 0 is met by a counter of 0, so a level that asks only for kills can leave its
  // score target at 0.
  if (LevelObjective::Met(*level, enemyKilled, levelScore)) LevelUp();
}

// Cuts the steering at the input flags and leaves the character itself active. A missing
// MeleeInput is logged, and the remaining controls are still hidden.
void MyGameManager::StopCharacterAndAiming() {
  if (GameObject* character = ActivePlayer()) {
    if (MeleeInput* input = character->GetComponentInChildren<MeleeInput>(true)) {
      input->useHorizontalInput = false;
      input->useVerticalInput = false;
    } else {
      Log("MyGameManager: no MeleeInput on '" + character->name() + "'; its input stays on");
    }
  }
  SetActive(MainControls, false, *this, "MainControls");
  // A ridden bike stops under the panel too, and EXIT could only bring the mech's controls back over it.
  if (BikeControls) BikeControls->SetActive(false);
  if (forExitButton) forExitButton->gameObject().SetActive(false);
  ShowPlayButtons(false);
  DisableAiming();
}

void MyGameManager::ShowPlayButtons(bool shown) {
  // Optional: a scene without an ally or a bike leaves their buttons out.
  for (const Ref<Button>* button : {&callAllyButton, &forSitButton, &attackButton})
    if (*button) (*button)->gameObject().SetActive(shown);
}

// Play goes on without the controls until PostLevelUp runs. Kills counted in those 3 seconds still
// raise the reward, which is worked out from enemyKilled only then.
void MyGameManager::LevelUp() {
  lUp = true;
  StopCharacterAndAiming();
  Invoke("PostLevelUp", kWinPanelDelay);
}

void MyGameManager::PostLevelUp() {
  PlayWinSound();
  const int perKill =
      RT().random().Range(LevelObjective::kRewardPerKillMin, LevelObjective::kRewardPerKillMax);
  // With 12 kills and a draw of 7 the reward is 100 + 12 × 7 = 184, which turns a balance of 500
  // into 684.
  totalScore = LevelObjective::BalanceAfterWin(totalScore, enemyKilled, perKill);
  RecordCompletion();
  StoreInt("TotalScore", totalScore);
  // Reads the balance back, so the panel shows what the store holds and not just the member.
  ShowNumber(finalScoreText, "finalScoreText", StoredInt("TotalScore"));
  board_.OpenOnly(LevelPanel::LevelUp);
  nativeAds_.OpenAdmob();
}

// Recorded as the win pays, so Menu and Store keep it as Next does.
void MyGameManager::RecordCompletion() {
  // Without a level selection only the record is left out; the reward is paid all the same.
  if (LevelManger::ins)
    LevelManger::ins->RecordChosenLevel(kStarsForAWin);
  else
    Log("MyGameManager: no level selection manager (the level was started directly); the completion is "
        "not recorded");
}

// The level music's source on the parent object plays the win sound in its place.
void MyGameManager::PlayWinSound() {
  // Each missing piece ends in a log line and no sound, so the reward and the panel that follow do
  // not depend on the audio set-up.
  Transform* parent = transform().parent();
  AudioSource* music = parent ? parent->gameObject().GetComponent<AudioSource>() : nullptr;
  if (!music) {
    Log("MyGameManager: no AudioSource on the parent object; the win sound is skipped");
  } else if (clips.empty()) {
    LogMissing(*this, "clips entry 0");
  } else {
    music->SetClip(clips[0]);
    music->Play();
    // The source may be set to loop for the level music, and the win sound would then repeat
    // behind the panel.
    music->SetLoop(false);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Counters

void MyGameManager::KillIncrement(int n) {
  // The count rises even when the label is missing. Nothing is decided here: Update compares the
  // new total with the target.
  enemyKilled += n;
  ShowNumber(KilledEnemiesTxt, "KilledEnemiesTxt", enemyKilled);
}

// The same count under a second registered name; callers that use either name by string need both
// to stay.
void MyGameManager::EnemyKilledIncremental(int n) {
  KillIncrement(n);
}

// Only displays the score, so code that changes levelScore has to call this for the label to
// follow.
void MyGameManager::SetLevelUpText() {
  ShowNumber(levelScoreTxt, "levelScoreTxt", levelScore);
}

void MyGameManager::SetStars(int stars) {
  LogDebug(std::to_string(stars));
  // The sign is tested before the cast, because -1 as a size_t would be huge and light every star.
  // Asking for 5 with 3 images lights 3. Stars are only switched on here, so a later, smaller
  // count does not turn any off.
  const size_t shown = stars > 0 ? std::min(static_cast<size_t>(stars), StarsImage.size()) : 0;
  for (size_t i = 0; i < shown; ++i)
    if (Image* star = StarsImage[i].get())
      star->gameObject().SetActive(true);
    else
      LogMissing(*this, "StarsImage entry " + std::to_string(i));
}

// Takes effect at the next Start, which reads the value; a panel already showing is not touched.
void MyGameManager::SetTutorial(int i) {
  StoreInt("gameTutorial", i);
}

// ---------------------------------------------------------------------------------------------------------
// Failure and panels

void MyGameManager::LevelFailed() {
  DisableAiming();
  board_.OpenOnly(LevelPanel::LevelFail);
  nativeAds_.OpenAudienceNetwork();
}

// Opens the settings panel, whatever the name suggests, and leaves aiming and the counters alone.
void MyGameManager::MostPreLevelFailed() {
  board_.OpenOnly(LevelPanel::Setting);
}

void MyGameManager::PanelActivation(bool SetLevelUpPanel, bool SetLevelFailPanel, bool SetLevelPausePanel,
                                    bool SetRevivePanel, bool SetSettingPanel, bool SetPauseButton,
                                    bool SetStoreButton, bool SetSettingButton, bool SetInstructionPanel) {
  // The flags are passed on by position, so their order must match the fields that Apply takes.
  // All of them are bools, and the compiler would not notice two that were swapped.
  board_.Apply({SetLevelUpPanel, SetLevelFailPanel, SetLevelPausePanel, SetRevivePanel, SetSettingPanel,
                SetPauseButton, SetStoreButton, SetSettingButton, SetInstructionPanel});
}

void MyGameManager::NativeDestroy() {
  nativeAds_.Close();
}

}  // namespace game
