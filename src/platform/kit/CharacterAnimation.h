// The player character's link to its Animator: the parameters its state machine reads ("Speed" as a gait,
// "Grounded", "IsCrouching", "IsStrafing", "IsDead", "Combo") and the triggers of what it does
// ("LightStrike", "HeavyStrike", "Jump", "Hit"). Parameters are looked up once; those a machine lacks
// are left alone, and without an Animator nothing is written.
#pragma once

#include "platform/core/Ref.h"
#include "platform/kit/CharacterStrikes.h"

namespace ih {

class Animator;

class CharacterAnimation {
 public:
  // What the machine is shown every frame.
  struct Pose {
    float gait = 0;  // 0 stands, 1 walks, 2 runs
    bool grounded = true;
    bool crouching = false;
    bool strafing = false;
  };

  void Bind(Animator* animator);

  void BlowBegun(StrikeKind kind, int comboStep);
  void Jumped() { Trigger(jump_); }
  void Hurt() { Trigger(hit_); }
  // The fall: a hit or blow asked for in this same frame must not play over it.
  void Fell();
  void StoodUp();
  void Drive(float dt, const Pose& pose);

 private:
  struct Param {
    int id = 0;
    bool on = false;  // the machine has it
  };
  void Trigger(const Param& param);

  Ref<Animator> animator_;
  Param speed_, grounded_, crouching_, strafing_, dead_, combo_, light_, heavy_, jump_, hit_;
};

}  // namespace ih
