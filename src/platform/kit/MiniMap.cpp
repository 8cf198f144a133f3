/*
 * Shows a top-down view of a target in the screen's corner through a camera of its own, with a
 * frame and markers drawn over it. Start settles the limits, reads the stored height and makes the
 * camera; Update takes zoom input, LateUpdate moves the camera to the target, and OnOverlay draws
 * using that same camera to turn world points into map places. The height is the shared state:
 * SetHeight bounds it, stores it and places the camera again.
 */
#include "platform/kit/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/Heading.h"
#include "platform/kit/MiniMapTextures.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Overlay.h"

namespace ih {
namespace {

// The screen height at which size and margin are in true pixels.
constexpr float kReferenceHeight = 720;
constexpr float kViewPerHeight = 0.5f;  // half the map's side, in world units, per unit of camera height
constexpr float kClipBeyond = 100;      // the camera sees this far below its target
constexpr Color kBackground{0.04f, 0.06f, 0.09f, 1};
constexpr Color kEnemyColour{0.96f, 0.22f, 0.16f, 1};
constexpr Color kDeadColour{0.55f, 0.55f, 0.58f, 0.8f};
constexpr Color kRampageColour{1.0f, 0.84f, 0.12f, 1};
constexpr Color kPlayerColour{0.95f, 0.97f, 1.0f, 1};
constexpr Color kArrowColour{0.35f, 1.0f, 0.78f, 1};
constexpr Color kMarkerRim{0.02f, 0.02f, 0.03f, 0.75f};
constexpr int kFrameTextureSize = 256;
constexpr int kArrowTextureSize = 64;

Vec2 ScreenSize() {
  const RenderWorld& world = RenderWorld::Current();
  return {static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())};
}

}  // namespace

// The current height is not among the fields, because Start takes it from the settings store.
void MiniMap::Fields(FieldVisitor& v) {
  v("target", target_);
  v("defaultHeight", defaultHeight);
  v("minHeight", minHeight);
  v("maxHeight", maxHeight);
  v("zoomStep", zoomStep);
  v("size", size);
  v("margin", margin);
}

void MiniMap::Describe(TypeBuilder<MiniMap>& t) {
  t.Op<&MiniMap::ZoomIn>("ZoomIn");
  t.Op<&MiniMap::ZoomOut>("ZoomOut");
  t.Op<&MiniMap::SetHeight>("SetHeight");
}

void MiniMap::Start() {
  // Written as negations so that NaN limits are replaced too. This comes before StoredHeight
  // because std::clamp needs a lower limit that is not above the upper one.
  if (!(minHeight > 0)) minHeight = 1;
  if (!(maxHeight >= minHeight)) maxHeight = minHeight;
  height_ = StoredHeight();
  if (!target_) target_ = RT().FindWithTag("Player");
  // The references carry the same names that the generated textures are given, which is how they
  // match up.
  frameTexture_.asset = minimap::kFrameTexture;
  arrowTexture_.asset = minimap::kArrowTexture;
  if (RenderSystem* render = RT().Service<RenderSystem>()) {
    render->textures().Add(minimap::FrameTexture(kFrameTextureSize));
    render->textures().Add(minimap::ArrowTexture(kArrowTextureSize));
  }
  found_.reserve(32);
  MakeCamera();
  PlaceCamera();
}

void MiniMap::OnEnable() {
  // The camera is made in Start, so there may be none yet; MakeCamera then copies the component's
  // enabled state itself.
  if (camera_) camera_->SetEnabled(true);
}

void MiniMap::OnDisable() {
  if (camera_) camera_->SetEnabled(false);
}

void MiniMap::OnDestroy() {
  if (Camera* cam = camera_.get()) {
    cam->SetEnabled(false);  // removal takes till the next frame's end; it draws nothing meanwhile
    RT().Destroy(&cam->gameObject());
  }
}

void MiniMap::SetTarget(GameObject* target) {
  target_ = target;
  PlaceCamera();
}

void MiniMap::SetHeight(float height) {
  if (!std::isfinite(height)) return;
  // Clamping comes before the comparison, so zooming on at a limit writes nothing to the store.
  // With the defaults, 118 + 4 becomes 120, and the next step finds 120 again and returns.
  height = std::clamp(height, minHeight, maxHeight);
  if (height == height_) return;
  height_ = height;
  if (SettingsStore* store = RT().Service<SettingsStore>()) store->SetFloat(kHeightKey, height_);
  PlaceCamera();
}

// The stored height, or the default; a stored value outside the allowed range is named and brought in.
float MiniMap::StoredHeight() const {
  const float fallback = std::clamp(defaultHeight, minHeight, maxHeight);
  SettingsStore* store = RT().Service<SettingsStore>();
  if (!store) {
    RT().LogOnce("minimap without settings", "MiniMap: no settings store; the camera height starts at " +
                                                 FormatNumber(fallback) + " and is not kept");
    return fallback;
  }
  const float stored = store->GetFloat(kHeightKey, fallback);
  if (std::isfinite(stored) && stored >= minHeight && stored <= maxHeight) return stored;
  // NaN cannot be clamped and falls back to the default; an infinite value goes to the nearer
  // limit, and a stored 200 becomes 120. The corrected value is used but not written back.
  const float used = std::isnan(stored) ? fallback : std::clamp(stored, minHeight, maxHeight);
  Log(std::string("MiniMap: stored ") + kHeightKey + " " + FormatNumber(stored) + " is outside " +
      FormatNumber(minHeight) + " to " + FormatNumber(maxHeight) + "; using " + FormatNumber(used));
  return used;
}

Rect MiniMap::screenRect() const {
  const Vec2 screen = ScreenSize();
  // With the default size and margin, a 1920 by 1080 screen gives a scale of 1.5, a side of 330
  // and a gap of 24, so the map starts at x 1566, y 24.
  const float scale = screen.y / kReferenceHeight;
  const float side = size * scale, gap = margin * scale;
  return {screen.x - gap - side, gap, side, side};
}

// The map picture sits inside the frame, under the middle of its ring.
Rect MiniMap::pictureRect() const {
  const Rect frame = screenRect();
  return frame.Inset(frame.width * minimap::kRingShare * 0.5f);
}

void MiniMap::MakeCamera() {
  GameObject* obj = RT().CreateObject("MiniMap Camera");
  Camera* cam = obj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = kBackground;
  cam->depth = 50;  // over the main view
  cam->SetEnabled(isActiveAndEnabled());
  camera_ = cam;
}

void MiniMap::Update() {
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  // A positive wheel value lowers the camera and so zooms in: one notch takes 40 to 36.
  if (wheel != 0 && screenRect().Contains(Input::mousePosition())) SetHeight(height_ - wheel * zoomStep);
  if (Input::GetActionDown(Action::MapZoomIn)) ZoomIn();
  if (Input::GetActionDown(Action::MapZoomOut)) ZoomOut();
}

void MiniMap::LateUpdate() {
  PlaceCamera();
}

// Puts the camera above the target, turned with it, and its picture inside the frame's ring.
void MiniMap::PlaceCamera() {
  Camera* cam = camera_.get();
  if (!cam) return;
  const Vec2 screen = ScreenSize();
  const Rect picture = pictureRect();
  // Camera rectangles are fractions of the screen measured from the bottom, overlay ones pixels
  // from the top, hence the flip: a picture at y 30, 300 high, on a 1080-pixel screen starts at
  // 750 / 1080, about 0.69.
  cam->rect = {picture.x / screen.x, (screen.y - picture.y - picture.height) / screen.y,
               picture.width / screen.x, picture.height / screen.y};
  // An orthographic size is half the visible height, so a camera at 40 gets 20 and shows 40 units
  // across.
  cam->orthographicSize = height_ * kViewPerHeight;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = height_ + kClipBeyond;
  Transform& view = cam->transform();
  if (GameObject* followed = target_.get()) {
    const Vec3 at = followed->transform().position();
    const Vec3 ahead = followed->transform().forward();
    // A target pointing almost straight up or down has no usable heading, so the last yaw stays.
    if (ahead.x * ahead.x + ahead.z * ahead.z > 1e-6f) yaw_ = YawOf(ahead);
    view.SetPosition(at + kUp * height_);
  }
  const float yaw = glm::radians(yaw_);
  // The view direction is vertical, so world up cannot serve as the up vector; the heading does,
  // which puts what lies ahead at the top. Yaw 90 gives +x, matching YawOf.
  view.SetRotation(LookRotation(-kUp, Vec3(std::sin(yaw), 0, std::cos(yaw))));
}

void MiniMap::OnOverlay() {
  // The markers are placed with this camera, so nothing is drawn without it.
  if (!camera_ || !camera_->isActiveAndEnabled()) return;
  Overlay::DrawTexture(screenRect(), frameTexture_);
  DrawMarkers(pictureRect());
}

// Later groups are drawn over earlier ones: smashable objects, enemies, other players, then the
// target's arrow.
void MiniMap::DrawMarkers(const Rect& picture) {
  const float side = picture.width;
  found_.clear();
  RT().FindAllWithTag("rampage", found_);
  for (GameObject* obj : found_)
    DrawMarker(picture, obj->transform().position(), side * 0.04f, kRampageColour, 0.25f);

  found_.clear();
  RT().FindAllWithTag("Enemy", found_);
  for (GameObject* obj : found_) {
    const EnemyAI* ai = obj->GetComponent<EnemyAI>();
    DrawMarker(picture, obj->transform().position(), side * 0.045f,
               ai && ai->isDead() ? kDeadColour : kEnemyColour, 0.5f);
  }

  GameObject* followed = target_.get();
  found_.clear();
  RT().FindAllWithTag("Player", found_);
  for (GameObject* obj : found_)
    if (obj != followed) DrawMarker(picture, obj->transform().position(), side * 0.045f, kPlayerColour, 0.5f);

  if (followed) {
    const Vec3 at = camera_->WorldToViewportPoint(followed->transform().position());
    const float s = side * 0.1f;
    // Viewport y grows upwards and overlay y downwards, so it is flipped. The arrow needs no
    // rotation, as the map itself turns.
    const Vec2 centre(picture.x + at.x * picture.width, picture.y + (1 - at.y) * picture.height);
    Overlay::DrawTexture({centre.x - s * 0.5f, centre.y - s * 0.5f, s, s}, arrowTexture_, kArrowColour);
  }
}

// A round (roundness 0.5) or squarish marker with a dark rim at the world point's place on the map; a point
// beyond the map's edge is shown on the edge, smaller and fainter.
void MiniMap::DrawMarker(const Rect& picture, Vec3 world, float side, Color fill, float roundness) {
  const Vec3 at = camera_->WorldToViewportPoint(world);
  Vec2 centre(picture.x + at.x * picture.width, picture.y + (1 - at.y) * picture.height);
  // Half the marker plus 2 pixels keeps it inside the picture. On a picture 200 wide at x 1000, a
  // marker of side 9 stays between 1006.5 and 1193.5; one due at 1250 sits at 1193.5 with side
  // 6.3.
  const float inset = side * 0.5f + 2;
  const Vec2 lo(picture.x + inset, picture.y + inset),
      hi(picture.x + picture.width - inset, picture.y + picture.height - inset);
  const Vec2 clamped = glm::clamp(centre, lo, hi);
  if (clamped != centre) {
    centre = clamped;
    side *= 0.7f;
    fill.a *= 0.7f;
  }
  // The rim has a floor of 1.5 pixels so that small markers keep a visible outline: side 6.3 would
  // give only 1.13.
  const float rim = std::max(1.5f, side * 0.18f);
  const float outer = side + rim * 2;
  // The larger dark box goes first and the fill covers its middle, leaving the rim.
  Overlay::Box({centre.x - outer * 0.5f, centre.y - outer * 0.5f, outer, outer}, kMarkerRim,
               outer * roundness);
  Overlay::Box({centre.x - side * 0.5f, centre.y - side * 0.5f, side, side}, fill, side * roundness);
}

}  // namespace ih
