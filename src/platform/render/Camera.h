// A view into the scene: perspective (vertical field of view) or orthographic (half height), drawn into
// a rectangle of the screen given in viewport units (0..1, origin bottom left), lower depth first, so a
// second camera can draw a mini-map into a corner. The camera looks along its object's +z with +x to the
// right on screen.
//
// Screen points are pixels with the origin at the bottom left and y up; viewport points are 0..1 within
// the camera's rectangle. A point's z is its distance in front of the camera along its forward axis.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ih {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

inline std::span<const EnumName> EnumNames(CameraClear) {
  static const EnumName kNames[] = {{"Sky", 0}, {"SolidColor", 1}, {"DepthOnly", 2}, {"Nothing", 3}};
  return kNames;
}

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the height of the view, in world units
  Vec4 rect{0, 0, 1, 1};       // x, y, width, height in viewport units of the screen
  float depth = 0;             // drawing order among cameras: lower first

  // The enabled camera on an active object tagged "MainCamera", else the first camera enabled; null if none.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // The camera's rectangle on the screen in pixels: x, y (bottom left), width, height.
  Vec4 pixelRect() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;
  // Projection onto OpenGL clip space, for the camera's +z forward.
  Mat4 projectionMatrix() const;

  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space offset of a viewport point at distance `z` in front of the camera.
  Vec3 ViewportToCameraSpace(Vec2 viewport, float z) const;
};

}  // namespace ih
