// The player's aimed shot, on the level's main camera: while the character crouches or strafes it shows a
// crosshair in the middle of the screen, probes the scene along the centre of view, and fires the pending
// shot (OnShoot, the FIRE control) from the camera along its facing once the probe meets something.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/render/Material.h"

namespace game {

class CameraRayCaster : public ih::Component {
 public:
  // Where the shot leaves: this far along world z from the camera, whatever its heading.
  static constexpr ih::Vec3 kMuzzleOffset{0, 0, 0.1f};

  ih::RaycastHit hit;  // the latest centre probe
  int layer = 0;       // kept for the scene; the probe uses the default cast layers
  ih::TextureRef crosshair;
  ih::Vec4 position{0};  // crosshair rectangle: x, y (from the top left), width, height in pixels
  ih::TemplateRef Bullet;
  bool shoot = false;  // a shot is pending
  bool aim = false;    // flipped by Aiming, read by nothing
  ih::AudioClip attackClip;

  // The crosshair rectangle centred on a screen, in integer pixels (the quotients truncated).
  static ih::Vec4 CrosshairRect(int screenWidth, int screenHeight, int textureWidth, int textureHeight);

  void Fields(ih::FieldVisitor& v) override;
  static void Describe(ih::TypeBuilder<CameraRayCaster>& t);
  void Update() override;
  void OnOverlay() override;

  void OnShoot() { shoot = true; }
  void Aiming() { aim = !aim; }

 private:
  bool CharacterAims() const;
  // The crosshair's pixel size, looked up once per texture name; (0, 0) without a renderer.
  ih::Vec2 CrosshairSize();
  void Fire();

  std::string sizeOf_;  // the texture the cached size belongs to
  ih::Vec2 size_{0};
  ih::Ref<ih::GameObject> lastProbed_;  // the probe's object is logged when it changes
};

}  // namespace game
