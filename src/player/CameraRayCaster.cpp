/*
 * Runs the aiming view from two callbacks. Update places the crosshair rectangle, casts a ray
 * through the middle of the camera's view and releases a pending shot; OnOverlay draws the
 * rectangle Update last stored. Both do nothing unless the active player aims. OnShoot only sets a
 * flag, so a request waits until Update finds an aiming character and something under the
 * crosshair.
 */
#include "player/CameraRayCaster.h"

#include "level/MyGameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Overlay.h"
#include "player/Aiming.h"

namespace game {

using namespace ih;

Vec4 CameraRayCaster::CrosshairRect(int screenWidth, int screenHeight, int textureWidth, int textureHeight) {
  // A 64 by 64 texture on a 1920 by 1080 screen gives x 928 and y 508; a texture larger than the
  // screen gives a negative corner.
  return Vec4(static_cast<float>((screenWidth - textureWidth) / 2),
              static_cast<float>((screenHeight - textureHeight) / 2), static_cast<float>(textureWidth),
              static_cast<float>(textureHeight));
}

void CameraRayCaster::Fields(FieldVisitor& v) {
  v("layer", layer);
  v("crosshair", crosshair);
  v("Bullet", Bullet);
  v("attackClip", attackClip);
}

void CameraRayCaster::Describe(TypeBuilder<CameraRayCaster>& t) {
  t.Op<&CameraRayCaster::OnShoot>("OnShoot");
  t.Op<&CameraRayCaster::Aiming>("Aiming");
}

bool CameraRayCaster::CharacterAims() const {
  const MyGameManager* manager = MyGameManager::instance.get();
  return manager && IsAiming(manager->ActivePlayer());
}

Vec2 CameraRayCaster::CrosshairSize() {
  if (sizeOf_ != crosshair.asset) {
    // The name is stored before the lookup, so a size of zero is also kept until the texture name
    // changes.
    sizeOf_ = crosshair.asset;
    size_ = Vec2(0);
    if (RenderSystem* render = RT().Service<RenderSystem>(); render && crosshair) {
      const RenderSystem::TextureView view = render->Texture(crosshair.asset);
      size_ = Vec2(static_cast<float>(view.width), static_cast<float>(view.height));
    }
  }
  return size_;
}

void CameraRayCaster::Update() {
  if (!CharacterAims()) return;
  const RenderWorld& screen = RenderWorld::Current();
  const Vec2 size = CrosshairSize();
  position = CrosshairRect(screen.screenWidth(), screen.screenHeight(), static_cast<int>(size.x),
                           static_cast<int>(size.y));

  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) camera = Camera::main();
  if (!camera) return;
  if (!Physics::Raycast(camera->ViewportPointToRay(Vec2(0.5f, 0.5f)), hit)) return;

  // Naming what the centre of view rests on once per change keeps the log readable while aiming.
  if (GameObject* probed = hit.gameObject(); probed && probed != lastProbed_.get()) {
    lastProbed_ = probed;
    LogDebug(probed->name());
  }
  if (shoot) Fire();
}

void CameraRayCaster::Fire() {
  // Cleared first, so one request gives one shot, and a request without a Bullet is dropped rather
  // than retried each frame.
  shoot = false;
  const Vec3 from = transform().position();
  if (attackClip) PlayClipAtPoint(attackClip, from);
  if (Bullet)
    RT().Spawn(Bullet, from + kMuzzleOffset, transform().rotation());
  else
    Log("CameraRayCaster: Bullet is not set; nothing fired");
}

void CameraRayCaster::OnOverlay() {
  if (!CharacterAims() || !crosshair) return;
  Overlay::DrawTexture(Rect{position.x, position.y, position.z, position.w}, crosshair);
}

}  // namespace game
