// Punch and kick sounds of a character, raised by the animation events of its punch and kick clips. Each
// plays at the main camera at full volume, so a blow sounds the same wherever it lands.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class HitSounds : public ih::Component {
 public:
  ih::AudioClip RPunch, LPunch, RKick;

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<HitSounds>& t);

  void RightPunch() { PlayAtCamera(RPunch); }
  void LeftPunch() { PlayAtCamera(LPunch); }
  void Kick() { PlayAtCamera(RKick); }

 private:
  static void PlayAtCamera(const ih::AudioClip& clip);
};

}  // namespace game
