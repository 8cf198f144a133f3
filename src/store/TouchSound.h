// The stores' control sound: played once where the main camera stands (where `self` stands without one),
// at half volume, so it sounds the same wherever the stage is.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace game {

inline void PlayTouchSound(const ih::AudioClip& clip, const ih::Component& self) {
  if (!clip) return;
  const ih::Camera* camera = ih::Camera::main();
  ih::PlayClipAtPoint(clip, camera ? camera->transform().position() : self.transform().position(), 0.5f);
}

}  // namespace game
