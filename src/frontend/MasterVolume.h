// The master volume chosen with the menu's sound toggle, kept in the stored settings ("MasterVolume")
// so that it holds for every scene and survives a restart.
#pragma once

namespace game {

// Sets the audio system's master volume to the stored one (1 when none is stored). The program calls
// it at start-up; the main menu calls it again when it opens.
void ApplyStoredVolume();
// Sets the master volume now and stores it.
void SetAndStoreVolume(float volume);
// The stored master volume, 0..1.
float StoredVolume();

}  // namespace game
