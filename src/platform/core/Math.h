// Vector and rotation types of the runtime and the few helpers game code needs.
// Conventions: y is up, +z is forward, +x is right; a positive turn about y takes +z toward +x.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace ih {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box in world space.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat EulerDegrees(Vec3 degrees);
Quat EulerDegrees(float x, float y, float z);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
Quat AngleAxisDegrees(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Shortest rotation taking direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);

float Clamp01(float t);
// Interpolation with the factor clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear blend of rotations, factor clamped to [0, 1].
Quat Nlerp(const Quat& a, const Quat& b, float t);
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring towards `target` that arrives in about `smoothTime` without overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);
// Shortest decimal form of a number, as players read it ("55", "3.5").
std::string FormatNumber(float value);

}  // namespace ih
