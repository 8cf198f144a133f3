/*
 * Turns the menu's button presses into scene loads, link openings and a quit, and keeps the sound
 * toggle and the stored master volume in step: OnEnable reads the volume into the toggle,
 * SoundToggle writes it back.
 */
#include "frontend/MainMenu.h"

#include "frontend/GameLinks.h"
#include "frontend/StoredVolumes.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Toggle.h"

namespace game {

void MainMenu::Describe(ih::TypeBuilder<MainMenu>& t) {
  t.Op<&MainMenu::Play>("Play");
  t.Op<&MainMenu::Rate>("Rate");
  t.Op<&MainMenu::More>("More");
  t.Op<&MainMenu::Exit>("Exit");
  t.Op<&MainMenu::SoundToggle>("SoundToggle");
}

void MainMenu::Fields(ih::FieldVisitor& v) {
  v("soundToggle", soundToggle);
  v("rateButton", rateButton);
  v("moreButton", moreButton);
}

void MainMenu::Start() {
  ApplyStoredVolumes();
  ShowOnlyWithAddress(rateButton, Link::Rating);
  ShowOnlyWithAddress(moreButton, Link::Developer);
}

void MainMenu::OnEnable() {
  // Any volume above 0 shows as on, 0.3 included; without the silent setter, SoundToggle would run
  // and store 1 over that 0.3.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(StoredVolume(Volume::Master) > 0);
}

void MainMenu::Play() {
  ih::RT().LoadScene("InApp");
}

void MainMenu::Rate() {
  OpenLink(Link::Rating);
}

void MainMenu::More() {
  OpenLink(Link::Developer);
}

void MainMenu::Exit() {
  ih::RT().Quit();
}

void MainMenu::SoundToggle(bool toogle) {
  SetAndStoreVolume(Volume::Master, toogle ? 1.0f : 0.0f);
}

}  // namespace game
