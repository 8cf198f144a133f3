#include "world/MathUtils.h"

#include <cmath>
#include <numbers>

// The quaternion logarithm, exponential and SQUAD blend are glm's extensions.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace game::MathUtils {

using ih::Quat;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

float Ease(float t, float k1, float k2) {
  // The whole unscaled distance of the three phases; dividing by it makes the curve end at 1. For
  // k1 = 0.5 and k2 = 1, f is 0.818, and at t = 0.5 s is 0.318, which gives 0.389.
  const float f = k1 * 2 / kPi + k2 - k1 + (1 - k2) * 2 / kPi;
  float s;
  if (t <= k1) {
    // Without an ease-in, t = 0 would divide zero by zero.
    s = k1 == 0 ? 0 : k1 * (2 / kPi) * (std::sin((t / k1) * kPi / 2 - kPi / 2) + 1);
  } else if (t <= k2) {
    s = 2 * k1 / kPi + t - k1;
  } else {
    s = k2 == 1 ? 1
                : 2 * k1 / kPi + k2 - k1 + (2 / kPi) * (1 - k2) * std::sin(((t - k2) / (1 - k2)) * kPi / 2);
  }
  return s / f;
}

Quat Slerp(const Quat& p, const Quat& q, float t) {
  // glm's mix is the blend without a sign flip; it has no arc to follow between opposite quaternions.
  if (1 + glm::dot(p, q) > 0.00001f) return glm::mix(p, q, t);
  // Opposite rotations: blend through the rotation a quarter turn from p.
  const Quat side(p.z, -p.y, p.x, -p.w);  // (w, x, y, z) = (p.z, -p.y, p.x, -p.w)
  return std::sin((1 - t) * kPi / 2) * p + std::sin(t * kPi / 2) * side;
}

Quat GetQuatSquad(float t, const Quat& q0, const Quat& q1, const Quat& a0, const Quat& a1) {
  return glm::squad(q0, q1, a0, a1, t);
}

Quat GetSquadIntermediate(const Quat& q0, const Quat& q1, const Quat& q2) {
  // Written out rather than glm::intermediate, which calls glm::exp (see GetQuatExp).
  const Quat inverse = glm::conjugate(q1);
  return q1 * GetQuatExp(-0.25f * (GetQuatLog(inverse * q0) + GetQuatLog(inverse * q2)));
}

Quat GetQuatLog(const Quat& q) {
  return glm::log(q);
}

Quat GetQuatExp(const Quat& q) {
  // glm 0.9.9's exp answers a rotation below its epsilon with an unset quaternion: that one is the identity.
  if (glm::length(glm::vec3(q.x, q.y, q.z)) < glm::epsilon<float>()) return ih::kIdentity;
  return glm::exp(q);
}

Quat GetQuatConjugate(const Quat& q) {
  return glm::conjugate(q);
}

float GetQuatLength(const Quat& q) {
  return glm::length(q);
}

}  // namespace game::MathUtils
