// The player's volume choices, kept in the stored settings so that they hold for every scene and survive a
// restart: the master volume (the main menu's sound toggle) and the music and sound-effect volumes
// (settings panels), each a float 0..1 under "MasterVolume", "MusicVolume" and "EffectsVolume", 1 when
// none is stored.
#pragma once

namespace game {

enum class Volume { Master, Music, Effects };

// Sets the audio system's volumes to the stored ones. The program calls it at start-up; the main menu
// calls it again when it opens.
void ApplyStoredVolumes();
// Sets one volume now and stores it.
void SetAndStoreVolume(Volume which, float volume);
// Sets one volume now, for this run (a slider being dragged); StoreVolume keeps it.
void SetVolume(Volume which, float volume);
void StoreVolume(Volume which, float volume);
// The stored volume, 0..1 (a damaged value reads as 1).
float StoredVolume(Volume which);

}  // namespace game
