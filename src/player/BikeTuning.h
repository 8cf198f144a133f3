// What the hangar's committed stats make of the hover-bike. Each stat sets one part of the handling:
//   speed                 top speed and acceleration
//   ground weight factor  how hard it is pressed to the ground, how it grips and how a landing settles
//   in-air rotation speed how fast it pitches and rolls in a jump
//   wheelie strength      how high and how quickly the nose lifts
//   lean speed            how quickly it leans into a turn, and so how quickly the turn comes
// The hangar sells speed, ground weight, air rotation and wheelie from 50 to 75 and lean speed from 3 to
// 7; values outside those ranges (a damaged stats asset) are held to them.
#pragma once

#include "store/PlayerIAP.h"

namespace game {

struct BikeTuning {
  float topSpeed = 0;       // metres per second, forwards
  float acceleration = 0;   // metres per second squared at full throttle
  float downforce = 0;      // metres per second squared pressing the hovering bike down
  float grip = 0;           // per second: share of a sideways slide taken out each second
  float springDamping = 0;  // share of critical damping of the hover springs (1 stops a landing dead)
  float airTurnRate = 0;    // radians per second of pitch and roll in the air
  float wheelieAngle = 0;   // degrees the nose lifts
  float wheelieRate = 0;    // per second: how quickly it gets there
  float leanRate = 0;       // per second: how quickly the lean follows the steering
};

// The lowest stats the hangar sells; a bike whose stats cannot be read rides with these.
IAPItem BaseBikeStats();
// Whether every stat lies in the range the hangar sells.
bool StatsInRange(const IAPItem& stats);
BikeTuning TuneBike(const IAPItem& stats);

}  // namespace game
