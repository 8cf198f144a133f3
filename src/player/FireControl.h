// The fire control of the level's on-screen controls: binds the button named `button` below this object to
// the aimed shot (CameraRayCaster::OnShoot), and the Fire action's keys (E unless rebound) to the same,
// while the controls are shown.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class CameraRayCaster;

class FireControl : public ih::Component {
 public:
  ih::Ref<CameraRayCaster> shooter;
  std::string button = "Fire";

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

}  // namespace game
