/*
 * Converts between world, viewport and screen points and supplies the view and projection matrices
 * for one camera. Screen conversions go through the viewport form, using the camera's pixel
 * rectangle, and viewport conversions go through camera space, using the field of view or
 * orthographic size. Results are computed on each call from the current fields, transform and
 * screen size, so nothing needs refreshing after a change. Enabled cameras are listed in the
 * current render world, where main looks them up.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace ih {

// Disabling leaves the render world; this covers a component removed while its runtime goes away.
Camera::~Camera() {
  if (Runtime::Exists()) RenderWorld::Current().cameras.Leave(this);
}

Camera* Camera::main() {
  const auto& cameras = RenderWorld::Current().cameras.items();
  for (Camera* c : cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
  // Returned by reference, so a caller that enables or disables cameras while walking the list
  // should copy it first.
  return RenderWorld::Current().cameras.items();
}

Vec4 Camera::pixelRect() const {
  const RenderWorld& world = RenderWorld::Current();
  const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
  // In rect, z is the width and w the height. On an 800 × 600 screen, (0.75, 0.75, 0.25, 0.25)
  // gives (600, 450, 200, 150). The minimum of one pixel keeps aspect and ScreenToViewportPoint
  // from dividing by zero.
  return {rect.x * w, rect.y * h, std::max(rect.z * w, 1.0f), std::max(rect.w * h, 1.0f)};
}

float Camera::aspect() const {
  const Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The inverse of the camera's placement: the position is taken off first, then the rotation
  // undone. For a unit quaternion the conjugate is the inverse. The object's scale is left out, so
  // it does not distort the view.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::projectionMatrix() const {
  // A near plane at zero would ruin perspective depth, and a far plane no further than the near
  // one would leave no depth range to divide by.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  // The clamp keeps the half angle's tangent away from zero and from infinity near 180°.
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), nearPlane,
                               farPlane);
}

Vec3 Camera::ViewportToCameraSpace(Vec2 viewport, float z) const {
  const Vec2 ndc = viewport * 2.0f - 1.0f;
  if (orthographic) return {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // The view widens with distance: at 90° and aspect 1 the tangent is 1, so viewport (1, 0.5) at z
  // = 5 gives (5, 0, 5).
  return {ndc.x * tanHalf * aspect() * z, ndc.y * tanHalf * z, z};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  const Transform& t = transform();
  const Quat rotation = t.rotation();
  // Rays start on the near plane, so whatever lies closer to the camera is not hit.
  const Vec3 onNear = ViewportToCameraSpace(viewport, nearClipPlane);
  Ray ray;
  ray.origin = t.position() + rotation * onNear;
  // Perspective rays fan out from the camera through the near-plane point; orthographic rays all
  // run parallel to its forward axis.
  ray.direction = orthographic ? rotation * kForward : rotation * glm::normalize(onNear);
  return ray;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = transform();
  const Vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
  if (orthographic)
    return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f, local.y / orthographicSize * 0.5f + 0.5f,
            local.z};
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Points behind the camera come out mirrored, as they do in the projection; z < 0 tells them apart.
  const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  // Undoes ViewportToCameraSpace: at 90° and aspect 1, local (5, 0, 5) comes back as (1, 0.5, 5).
  // The divisor uses the guarded z, but the returned depth is the real one.
  return {local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Vec2 s = ViewportToScreenPoint({v.x, v.y});
  return {s.x, s.y, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform& t = transform();
  // The z is measured along the forward axis, not along the ray, so points sharing a z lie on a
  // plane facing the camera.
  return t.position() + t.rotation() * ViewportToCameraSpace({viewport.x, viewport.y}, viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 v = ScreenToViewportPoint({screen.x, screen.y});
  return ViewportToWorldPoint({v.x, v.y, screen.z});
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
  const Vec4 r = pixelRect();
  // With the rectangle (600, 450, 200, 150), pixel (700, 525) becomes (0.5, 0.5). Pixels outside
  // the rectangle give values below 0 or above 1; nothing is clamped.
  return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
  const Vec4 r = pixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w};
}

void Camera::Fields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("rect", rect);
  v("depth", depth);
}

void Camera::OnEnable() {
  RenderWorld::Current().cameras.Join(this);
}
void Camera::OnDisable() {
  RenderWorld::Current().cameras.Leave(this);
}

}  // namespace ih
