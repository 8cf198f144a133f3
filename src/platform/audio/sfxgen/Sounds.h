// The game's sounds, each synthesized from a recipe of its own, by name.
#pragma once

#include <span>
#include <string_view>

#include "platform/audio/sfxgen/Synth.h"

namespace sfx {

struct Recipe {
  const char* name;
  Buffer (*make)();
};

std::span<const Recipe> Recipes();
const Recipe* FindRecipe(std::string_view name);

// Effects (Effects.cpp).
Buffer Hit1();
Buffer Hit2();
Buffer Explosion();
Buffer Shot();
Buffer Win();
Buffer Click();
Buffer Punch();
Buffer Kick();
Buffer Swing();
Buffer Footstep();
Buffer Hurt();
Buffer Die();
Buffer Fail();

// The showcase scenes (ShowcaseSounds.cpp).
Buffer Roar();
Buffer MechLeap();
// The fight (Combat.cpp).
Buffer EnemyShot();
Buffer Cannon();
Buffer BulletHit();
Buffer Rotor();  // loops
Buffer HeliDown();
Buffer PunchRight();
Buffer PunchLeft();
Buffer KickHeavy();

// The weapons range (WeaponSounds.cpp).
Buffer Autocannon();
Buffer BurstShot();
Buffer RocketLaunch();
Buffer BeamHum();  // loops
Buffer Overheat();
Buffer Reload();
Buffer WoodBreak();

// The hover-bike's loops (BikeSounds.cpp).
Buffer BikeIdle();
Buffer BikeDrive();
Buffer Wind();

// Backing loops (Music.cpp): their last sample leads straight into their first.
Buffer MusicMenu();
Buffer MusicLevel();

}  // namespace sfx
