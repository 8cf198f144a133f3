/*
 * Serves a fixed table that pairs sound names with the functions that synthesize them, and looks
 * recipes up in it. Nothing is rendered here: a caller gets a recipe and runs its `make` to obtain
 * the samples.
 */
#include "platform/audio/sfxgen/Sounds.h"

#include <array>

namespace sfx {

std::span<const Recipe> Recipes() {
  // The size has to equal the number of rows: a smaller one does not compile, and a larger one
  // would add rows whose null name FindRecipe would then compare.
  static constexpr std::array<Recipe, 35> kRecipes{{
      {"hit1", Hit1},
      {"hit2", Hit2},
      {"explosion", Explosion},
      {"shot", Shot},
      {"win", Win},
      {"click", Click},
      {"punch", Punch},
      {"kick", Kick},
      {"swing", Swing},
      {"footstep", Footstep},
      {"hurt", Hurt},
      {"die", Die},
      {"fail", Fail},
      {"music_menu", MusicMenu},
      {"music_level", MusicLevel},
      // the showcase scenes
      {"roar", Roar},
      {"mechleap", MechLeap},
      {"enemy_shot", EnemyShot},
      {"cannon", Cannon},
      {"bullet_hit", BulletHit},
      {"rotor", Rotor},
      {"heli_down", HeliDown},
      {"punch_right", PunchRight},
      {"punch_left", PunchLeft},
      {"kick_heavy", KickHeavy},
      // the hover-bike
      {"bike_idle", BikeIdle},
      {"bike_drive", BikeDrive},
      {"wind", Wind},
      // the weapons range
      {"autocannon", Autocannon},
      {"burst_shot", BurstShot},
      {"rocket_launch", RocketLaunch},
      {"beam_hum", BeamHum},
      {"overheat", Overheat},
      {"reload", Reload},
      {"wood_break", WoodBreak},
  }};
  return kRecipes;
}

const Recipe* FindRecipe(std::string_view name) {
  // Exact, case-sensitive match, first row wins. The pointer leads into the static table, so it
  // stays valid and must not be freed.
  for (const Recipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace sfx
