// The level's buttons and what they start: the numbered click table, leaving the level, pause, starting
// play, the revive offer, the ally call and the switch between the mech and the vehicle.
#include <string>

#include "level/MyGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/kit/MiniMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

using namespace ih;

namespace {

constexpr Vec3 kAllyOffset{0, 0, 15};   // along the world's forward axis from the "mPlayer" object
constexpr float kAllyLifetime = 10;     // seconds
constexpr float kAllyButtonBack = 13;   // seconds after the call
constexpr float kSwapAfter = 1.2f;      // seconds into the fade when the vehicle switch happens
constexpr float kFadeAfterSwap = 1.8f;  // seconds the fade stays after the switch

// Scene names come from the scene's configuration; an empty one would only fail at the end of the frame.
void LoadSceneNamed(const std::string& scene, const Component& owner, const char* field) {
  if (scene.empty())
    LogMissing(owner, field);
  else
    RT().LoadScene(scene);
}

}  // namespace

void MyGameManager::AllButtonClickHandler(int a) {
  switch (a) {
    case 0:
    case 2:
      RateUs();
      break;
    case 1:
      Next();
      break;
    case 3:
    case 6:
      Restart();
      break;
    case 4:
    case 5:
      Menu();
      break;
    case 7:
      Resume();
      break;
    case 10:
      AskToLeave(Leave::ToMenu);
      break;
    case 11:
      board_.OpenOnly(LevelPanel::LevelFail);
      break;
    case 14:
      WatchVideoToRevive();
      break;
    case 16:
      LevelPause();
      break;
    case 17:
      Store();
      break;
    case 18:
      board_.OpenOnly(LevelPanel::Setting);
      break;
    case 19:
      OK();
      break;
    default:
      break;  // 8, 9, 12, 13, 15: buttons whose work their own components do
  }
}

// ---------------------------------------------------------------------------------------------------------
// Leaving the level

void MyGameManager::RateUs() {
  SetActive(CustomRate, true, *this, "CustomRate");
  NativeDestroy();
}

void MyGameManager::Next() {
  // The completion was recorded when the win paid its reward.
  RT().LoadScene("LevelSelection");
  NativeDestroy();
}

void MyGameManager::Restart() {
  RT().LoadScene(RT().activeScene());
  NativeDestroy();
}

void MyGameManager::Menu() {
  AskToLeave(Leave::ToMenuClosingAds);
}

void MyGameManager::Store() {
  AskToLeave(Leave::ToStore);
}

bool MyGameManager::InPlay() const {
  return !lUp && !(LevelFailPanel && LevelFailPanel->activeInHierarchy());
}

void MyGameManager::AskToLeave(Leave to) {
  if (!InPlay() || !LeaveDialog) {
    LeaveNow(to);
    return;
  }
  leaveAsked_ = to;
  if (!LeaveDialog->activeSelf()) timeScaleBeforeAsking_ = Time().timeScale;
  RT().SetTimeScale(0);
  LeaveDialog->SetActive(true);
}

void MyGameManager::ConfirmLeave() {
  SetActive(LeaveDialog, false, *this, "LeaveDialog");
  LeaveNow(leaveAsked_);
}

void MyGameManager::CancelLeave() {
  SetActive(LeaveDialog, false, *this, "LeaveDialog");
  RT().SetTimeScale(timeScaleBeforeAsking_);
}

void MyGameManager::LeaveNow(Leave to) {
  switch (to) {
    case Leave::ToMenuClosingAds:
      LoadSceneNamed(MenuSeceneName, *this, "MenuSeceneName");
      NativeDestroy();
      break;
    case Leave::ToMenu:
      LoadSceneNamed(MenuSeceneName, *this, "MenuSeceneName");
      break;
    case Leave::ToStore:
      LoadSceneNamed(StoreSceneName, *this, "StoreSceneName");
      break;
  }
}

void MyGameManager::ReadPlayKeys() {
  const bool playing = PanelButtons.size() > 16 && PanelButtons[16] && PanelButtons[16]->isActiveAndEnabled();
  if (!playing || Time().timeScale == 0) return;
  auto press = [](const Ref<Button>& button) {
    if (button && button->isActiveAndEnabled() && button->interactable) button->Click();
  };
  if (Input::GetActionDown(Action::Ride))
    press(forSitButton && forSitButton->isActiveAndEnabled() ? forSitButton : forExitButton);
  if (Input::GetActionDown(Action::CallAlly)) press(callAllyButton);
  if (Input::GetActionDown(Action::Special)) press(attackButton);
}

// ---------------------------------------------------------------------------------------------------------
// Pause, settings, starting play

void MyGameManager::LevelPause() {
  board_.OpenOnly(LevelPanel::LevelPause);
  nativeAds_.OpenAdmob();
  RT().SetTimeScale(0);
}

void MyGameManager::Resume() {
  RT().SetTimeScale(1);
  board_.ShowPlaying();
  NativeDestroy();
}

void MyGameManager::Setting() {
  board_.OpenOnly(LevelPanel::Setting);
}

void MyGameManager::ShowLessStartMessage() {
  board_.ShowCleared();
}

void MyGameManager::OK() {
  board_.ShowPlaying();
  if (GameObject* character = ActivePlayer())
    character->SetActive(true);
  else
    LogMissing(*this, "Player entry " + std::to_string(PlayerId));
  SetActive(MainControls, true, *this, "MainControls");
  ShowPlayButtons(true);
  // Characters 1 and 3 have no use for the attack button.
  if (Button* attack = Need(attackButton, *this, "attackButton")) {
    if (PlayerId == 0 || PlayerId == 2)
      attack->SetInteractable(true);
    else if (PlayerId == 1 || PlayerId == 3)
      attack->SetInteractable(false);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Revive offer: closing it is all the manager does; any video before it belongs to the revive control.

void MyGameManager::ReviveSession() {
  board_.OpenOnly(LevelPanel::Setting);
}

void MyGameManager::WatchVideoToRevive() {
  board_.ShowPlaying();
  if (Image* image = Need(reviveImg, *this, "reviveImg")) image->SetFillAmount(1);
}

void MyGameManager::Revive() {
  // Kept for scenes that bind it; reviving goes through ReviveSession and WatchVideoToRevive.
}

// ---------------------------------------------------------------------------------------------------------
// Ally

void MyGameManager::CallAlly() {
  GameObject* anchor = RT().FindWithTag("mPlayer");
  if (anchor)
    LogDebug(anchor->name());
  else
    Log("MyGameManager: no active object tagged \"mPlayer\"; no ally is placed");
  if (!Ally) {
    LogMissing(*this, "Ally");
  } else if (anchor) {
    if (GameObject* ally = RT().Instantiate(Ally)) {  // keeps the template's orientation
      ally->transform().SetPosition(anchor->transform().position() + kAllyOffset);
      RT().Destroy(ally, kAllyLifetime);
    }
  }
  // The button comes back even when no ally could be placed.
  Invoke("Intract", kAllyButtonBack);
}

void MyGameManager::Intract() {
  if (Button* button = Need(callAllyButton, *this, "callAllyButton")) button->SetInteractable(true);
}

// ---------------------------------------------------------------------------------------------------------
// Vehicle switch: a fade, the swap 1.2 s into it, the fade gone 1.8 s later.

void MyGameManager::PlayerSwitch(int n) {
  SetActive(FadePanel, true, *this, "FadePanel");
  if (MiniMap* map = RT().FindObjectOfType<MiniMap>(); map && map->enabled()) {
    map->SetEnabled(false);
    mapHiddenByFade_ = map;
  }
  Invoke(n != 0 ? "WaitPlayerSwitching" : "WaitBikeSwitch", kSwapAfter);
}

void MyGameManager::WaitPlayerSwitching() {
  vehicle_.Swap(VehicleSwitch::Direction::IntoVehicle, ActivePlayer());
  // The special move is the mech's: its button waits for the rider to step off.
  if (attackButton) attackButton->gameObject().SetActive(false);
  EndSwap();
}

void MyGameManager::WaitBikeSwitch() {
  vehicle_.Swap(VehicleSwitch::Direction::OutOfVehicle, ActivePlayer());
  if (attackButton) attackButton->gameObject().SetActive(true);
  EndSwap();
}

void MyGameManager::EndSwap() {
  // A swap asked for just before the win lands after it: the won level keeps its controls away.
  if (lUp) StopCharacterAndAiming();
  Invoke("FadeOff", kFadeAfterSwap);
}

void MyGameManager::FadeOff() {
  SetActive(FadePanel, false, *this, "FadePanel");
  if (MiniMap* map = mapHiddenByFade_.get()) map->SetEnabled(true);
  mapHiddenByFade_ = nullptr;
}

}  // namespace game
