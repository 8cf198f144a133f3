/*
 * Builds and takes apart rotations on top of glm, and eases values over time. Functions given an
 * axis or direction return the identity when it is too short to normalise. The interpolators clamp
 * their factor, so one beyond 1 stops at the end value. SmoothDamp keeps its state in the caller's
 * velocity, which must be carried from step to step.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ih {

Quat EulerDegrees(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Quat EulerDegrees(float x, float y, float z) {
  return EulerDegrees(Vec3(x, y, z));
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of R = Ry * Rx * Rz.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  // glm indexes columns first, so m[2] is the turned z axis: (sin y cos x, -sin x, cos y cos x).
  // The clamp keeps rounding from handing asin a value beyond 1. As asin stays within 90 degrees,
  // a turn of 100 about x comes back as (80, 180, 180), the same rotation.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 degrees either way, y and z turn about the same axis, so z is set to 0 and y
    // carries the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle such as -0.0001 would otherwise read as almost 360.
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat AngleAxisDegrees(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return kIdentity;
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-8f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // When `up` is parallel to forward the cross product vanishes, so another axis that is not
  // parallel stands in.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-8f || lt < 1e-8f) return kIdentity;
  const Vec3 a = from / lf, b = to / lt;
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return kIdentity;
  if (d < -0.999999f) {
    // Opposite directions leave the axis open and the formula below near zero length; any
    // perpendicular axis serves for the half turn.
    Vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // Normalising (1 + cos, sin * axis) gives the half-angle quaternion without trigonometry: at 90
  // degrees, w = 1 and |c| = 1 both become 0.707.
  return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign blends along the shorter way.
  const Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(
      Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), so the step stays stable for a large dt.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

std::string FormatNumber(float value) {
  // The shortest decimal that reads back as the same float, never in exponent form: "120", "3.5", "0.1".
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace ih
