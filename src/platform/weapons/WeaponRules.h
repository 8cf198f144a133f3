// The rules a Weapon is made of, each a plain record of tuning (scene fields) and the state it keeps:
// when shots leave (FireCycle), the rounds and the reload (Magazine), how far shots stray (Spread) and a
// beam's heat (Heat). They know nothing of objects, so each rule can be checked on its own.
#pragma once

#include <climits>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ih {

class Random;

enum class FireMode { Single, Burst, Automatic };

inline std::span<const EnumName> EnumNames(FireMode) {
  static const EnumName kNames[] = {{"Single", 0}, {"Burst", 1}, {"Automatic", 2}};
  return kNames;
}

// When shots leave. Automatic fires while the trigger is held (a tap fires once); Single fires once per
// press; Burst fires `burstCount` shots per press (and again after each pause while held). Shots are never
// closer than 1/rate seconds, however long or uneven the frames: a long frame fires every shot that fell due
// in it (up to kMostShotsPerFrame, past which the rest is dropped), and time spent not firing is not saved up
// for later.
struct FireCycle {
  static constexpr int kMostShotsPerFrame = 64;

  FireMode mode = FireMode::Automatic;
  float rate = 10;          // shots per second (within a burst, for Burst)
  int burstCount = 3;       // shots of one burst
  float burstPause = 0.3f;  // seconds from a burst's last shot to the next burst

  void Fields(FieldVisitor& v) {
    v("mode", mode);
    v("rate", rate);
    v("burstCount", burstCount);
    v("burstPause", burstPause);
  }

  // The shots that leave in a frame of `dt` seconds, with the trigger `held` at its end, `pressed` since
  // the last frame, and `available` rounds to fire.
  int Advance(float dt, bool held, bool pressed, int available);
  // Forgets presses and bursts under way (the weapon was put away).
  void Reset();
  // A burst has shots left to fire.
  bool midBurst() const { return burstLeft_ > 0; }

 private:
  float Interval() const;
  bool WantsNewShot(bool held) const;

  float wait_ = 0;        // seconds until the next shot may leave; below 0 while shots are overdue
  int burstLeft_ = 0;     // shots of the current burst still to fire
  bool pending_ = false;  // a press not yet answered by a shot
  bool engaged_ = false;  // firing went on at the end of the last frame, so overdue time counts
};

// The rounds: a magazine of `size`, reloaded from what is carried in `reloadTime` seconds. A reload can
// be cancelled (the rounds stay as they were) and is completed only when its time is up.
struct Magazine {
  int size = 30;      // rounds of a full magazine; 0: the weapon has none and never runs dry
  int carried = 120;  // rounds carried besides at the start; -1: without end
  float reloadTime = 1.5f;
  bool autoReload = true;  // an emptied magazine starts its reload at once
  AudioClip reloadSound;
  std::string reloadTrigger;  // animation trigger set when a reload starts (empty: none)
  std::string cancelTrigger;  // animation trigger set when a reload is cut short (empty: none)

  void Fields(FieldVisitor& v) {
    v("size", size);
    v("carried", carried);
    v("reloadTime", reloadTime);
    v("autoReload", autoReload);
    v("reloadSound", reloadSound);
    v("reloadTrigger", reloadTrigger);
    v("cancelTrigger", cancelTrigger);
  }

  // A full magazine and the starting rounds carried.
  void Fill();
  // Rounds that can be fired now: none while reloading; without end without a magazine.
  int available() const;
  int rounds() const { return rounds_; }
  int carriedLeft() const { return carriedLeft_; }
  bool unlimited() const { return size <= 0; }
  bool endlessCarry() const { return carried < 0; }
  void Spend(int count);

  bool reloading() const { return reloadLeft_ > 0; }
  // 0 when the reload starts, up to 1 as it completes; 0 when none runs.
  float reloadProgress() const;
  bool CanReload() const;
  // Starts a reload; false when one runs, the magazine is full or nothing is carried.
  bool StartReload();
  void CancelReload() { reloadLeft_ = 0; }
  // Runs the reload on; true in the frame it completes and the rounds move into the magazine.
  bool Advance(float dt);

 private:
  int rounds_ = 0;
  int carriedLeft_ = 0;
  float reloadLeft_ = 0;
};

// How far shots stray from the aim: a cone whose half-angle grows with each shot and shrinks back while
// the weapon rests.
struct Spread {
  float min = 0.4f;      // degrees, at rest
  float max = 5;         // degrees, the most it grows to
  float perShot = 0.6f;  // degrees added by each shot
  float recovery = 6;    // degrees per second it shrinks back

  void Fields(FieldVisitor& v) {
    v("min", min);
    v("max", max);
    v("perShot", perShot);
    v("recovery", recovery);
  }

  float angle() const { return angle_ < min ? min : angle_; }
  void Reset() { angle_ = min; }
  // The cone widens after a shot.
  void Grow();
  void Recover(float dt);
  // `direction` (unit length) turned at random within the cone.
  Vec3 Scatter(Vec3 direction, Random& random) const;

 private:
  float angle_ = 0;
};

// A beam's heat, 0 to 1: it builds while the beam burns and falls while it rests. At 1 the weapon
// overheats and cannot fire until it has cooled to `resumeAt`.
struct Heat {
  float risePerSecond = 0.3f;   // while firing
  float coolPerSecond = 0.45f;  // while not
  float resumeAt = 0;           // level at which an overheated weapon may fire again

  void Fields(FieldVisitor& v) {
    v("risePerSecond", risePerSecond);
    v("coolPerSecond", coolPerSecond);
    v("resumeAt", resumeAt);
  }

  float level() const { return level_; }
  bool overheated() const { return overheated_; }
  // A frame of `dt` seconds, firing or not (an overheated weapon does not fire); true in the frame the
  // weapon overheats.
  bool Advance(float dt, bool firing);
  void Reset() {
    level_ = 0;
    overheated_ = false;
  }

 private:
  float level_ = 0;
  bool overheated_ = false;
};

}  // namespace ih
