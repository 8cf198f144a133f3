// The level's buttons and what they start: the numbered click table, leaving the level, pause, starting
// play, the revive offer, the ally call and the switch between the mech and the vehicle.
#include <string>

#include "frontend/LevelManger.h"
#include "level/MyGameManager.h"
#include "level/SceneRefs.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/MiniMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

using namespace ih;

namespace {

constexpr const char* kSelf = "MyGameManager";
constexpr Vec3 kAllyOffset{0, 0, 15};   // along the world's forward axis from the "mPlayer" object
constexpr float kAllyLifetime = 10;     // seconds
constexpr float kAllyButtonBack = 13;   // seconds after the call
constexpr float kSwapAfter = 1.2f;      // seconds into the fade when the vehicle switch happens
constexpr float kFadeAfterSwap = 1.8f;  // seconds the fade stays after the switch

GameObject* FindTagged(const char* tag) {
  GameObject* found = RT().FindWithTag(tag);
  if (found)
    Log(found->name());
  else
    Log(std::string(kSelf) + ": no active object tagged \"" + tag + "\"; skipped");
  return found;
}

void PlaceAt(GameObject& obj, const GameObject& marker) {
  obj.transform().SetPosition(marker.transform().position());
  obj.transform().SetRotation(marker.transform().rotation());
}

// Scene names come from the scene's configuration; an empty one would only fail at the end of the frame.
void LoadSceneNamed(const std::string& scene, const char* field) {
  if (scene.empty())
    LogMissing(kSelf, field);
  else
    RT().LoadScene(scene);
}

void SetButtonObjectActive(const Ref<Button>& button, bool on, const char* field) {
  if (Button* b = Need(button, kSelf, field)) b->gameObject().SetActive(on);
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
      LoadSceneNamed(MenuSeceneName, "MenuSeceneName");
      break;
    case 11:
      OpenOnly(Panel::LevelFail);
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
      OpenOnly(Panel::Setting);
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
  SetActive(CustomRate, true, kSelf, "CustomRate");
  NativeDestroy();
}

void MyGameManager::Next() {
  // The manager reloads the scene it runs in; the level selection requested after it is the one that loads.
  if (LevelManger::ins)
    LevelManger::ins->LevelCompleted(3);
  else
    Log(std::string(kSelf) +
        ": no level selection manager (the level was started directly); the completion is not recorded");
  RT().LoadScene("LevelSelection");
  NativeDestroy();
}

void MyGameManager::Restart() {
  RT().LoadScene(RT().activeScene());
  NativeDestroy();
}

void MyGameManager::Menu() {
  LoadSceneNamed(MenuSeceneName, "MenuSeceneName");
  NativeDestroy();
}

void MyGameManager::Store() {
  LoadSceneNamed(StoreSceneName, "StoreSceneName");
}

// ---------------------------------------------------------------------------------------------------------
// Pause, settings, starting play

void MyGameManager::LevelPause() {
  OpenOnly(Panel::LevelPause);
  SetActive(AdmobNativepnl, true, kSelf, "AdmobNativepnl");
  RT().SetTimeScale(0);
}

void MyGameManager::Resume() {
  RT().SetTimeScale(1);
  ShowPlaying();
  NativeDestroy();
}

void MyGameManager::Setting() {
  OpenOnly(Panel::Setting);
}

void MyGameManager::ShowLessStartMessage() {
  ShowCleared();
}

void MyGameManager::OK() {
  ShowPlaying();
  if (GameObject* character = ActivePlayer())
    character->SetActive(true);
  else
    LogMissing(kSelf, "Player entry " + std::to_string(PlayerId));
  SetActive(MainControls, true, kSelf, "MainControls");
  // Characters 1 and 3 have no use for the attack button.
  if (Button* attack = Need(attackButton, kSelf, "attackButton")) {
    if (PlayerId == 0 || PlayerId == 2)
      attack->SetInteractable(true);
    else if (PlayerId == 1 || PlayerId == 3)
      attack->SetInteractable(false);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Revive offer: closing it is all the manager does; any video before it belongs to the revive control.

void MyGameManager::ReviveSession() {
  OpenOnly(Panel::Setting);
}

void MyGameManager::WatchVideoToRevive() {
  ShowPlaying();
  if (Image* image = Need(reviveImg, kSelf, "reviveImg")) image->SetFillAmount(1);
}

void MyGameManager::Revive() {
  // Kept for scenes that bind it; reviving goes through ReviveSession and WatchVideoToRevive.
}

// ---------------------------------------------------------------------------------------------------------
// Ally

void MyGameManager::CallAlly() {
  GameObject* anchor = FindTagged("mPlayer");
  if (!Ally) {
    LogMissing(kSelf, "Ally");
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
  if (Button* button = Need(callAllyButton, kSelf, "callAllyButton")) button->SetInteractable(true);
}

// ---------------------------------------------------------------------------------------------------------
// Vehicle switch: a fade, the swap 1.2 s into it, the fade gone 1.8 s later.

void MyGameManager::PlayerSwitch(int n) {
  SetActive(FadePanel, true, kSelf, "FadePanel");
  Invoke(n != 0 ? "WaitPlayerSwitching" : "WaitBikeSwitch", kSwapAfter);
}

void MyGameManager::WaitPlayerSwitching() {
  GameObject* mech = FindTagged("Player");
  if (GameObject* character = ActivePlayer()) character->SetActive(false);
  SetActive(Bike, true, kSelf, "Bike");
  if (mech && Bike) PlaceAt(*Bike, *mech);
  SetActive(bikerMan, true, kSelf, "bikerMan");
  SetActive(FightCamera, false, kSelf, "FightCamera");
  SetActive(BikeCamera, true, kSelf, "BikeCamera");
  SetButtonObjectActive(forSitButton, false, "forSitButton");
  SetButtonObjectActive(forExitButton, true, "forExitButton");
  SetActive(MainControls, false, kSelf, "MainControls");
  SetActive(BikeControls, true, kSelf, "BikeControls");
  if (GameObject* marker = RT().FindWithTag("Respawn"))
    SetMiniMapTarget(marker);
  else
    Log(std::string(kSelf) + ": no active object tagged \"Respawn\"; the mini-map keeps its target");
  Invoke("FadeOff", kFadeAfterSwap);
}

void MyGameManager::WaitBikeSwitch() {
  GameObject* marker = FindTagged("Respawn");
  GameObject* character = ActivePlayer();
  if (character) {
    character->SetActive(true);
    if (marker) PlaceAt(*character, *marker);
  }
  SetActive(bikerMan, false, kSelf, "bikerMan");
  SetActive(FightCamera, true, kSelf, "FightCamera");
  SetActive(BikeCamera, false, kSelf, "BikeCamera");
  SetButtonObjectActive(forSitButton, true, "forSitButton");
  SetButtonObjectActive(forExitButton, false, "forExitButton");
  SetActive(MainControls, true, kSelf, "MainControls");
  SetActive(BikeControls, false, kSelf, "BikeControls");
  if (character) SetMiniMapTarget(character);
  Invoke("FadeOff", kFadeAfterSwap);
}

void MyGameManager::FadeOff() {
  SetActive(FadePanel, false, kSelf, "FadePanel");
}

void MyGameManager::SetMiniMapTarget(GameObject* target) {
  if (MiniMap* map = RT().FindObjectOfType<MiniMap>())
    map->SetTarget(target);
  else
    Log(std::string(kSelf) + ": the level has no mini-map; its target is not set");
}

}  // namespace game
